// The interface language: Russian (the texts as written in the source) or English (the built-in
// translation), with the pictures and help texts that go with it.
#pragma once

#include <QString>

namespace platform {

enum class TLanguage { Russian, English };

// "ru" or "en", as the settings file keeps it.
QString LanguageCode(TLanguage language);
// The language of a code ("en", "EN", "en_GB"); def for anything else.
TLanguage LanguageFromCode(const QString& code, TLanguage def);
// English when LANGUAGE or LC_MESSAGES begins with "en", else Russian.
TLanguage LanguageFromEnvironment();

// Installs the translators of language (the program's texts and Qt's own dialogs) into the
// application, replacing those of an earlier call, and makes it the language of the built-in
// pictures and help texts. False when the English translation cannot be loaded; the texts then
// stay Russian.
bool SetUpLanguage(TLanguage language);
// The language set up last (Russian before any call).
TLanguage CurrentLanguage();

// The built-in resource ":<folder>/<name>" of the current language: ":<folder>/en/<name>" when
// the language is English and the resource exists, else ":<folder>/<name>".
QString LocalizedResource(const QString& folder, const QString& name);

}  // namespace platform
