// Anchor for the resource object library, which needs at least one source of its own.
namespace ventilon {
int resourcesLinked = 1;
}
