# Finishes a man page when it is installed: %DATADIR% becomes the installed data folder, and the
# page is compressed (-n keeps the archive reproducible). Takes IN, OUT and DATADIR.
file(READ ${IN} _page)
string(REPLACE "%DATADIR%" "${DATADIR}" _page "${_page}")
get_filename_component(_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
file(WRITE ${OUT}.page "${_page}")
execute_process(COMMAND gzip -9nc ${OUT}.page OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUT}.page)
