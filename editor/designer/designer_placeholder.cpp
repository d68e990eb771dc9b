// Keeps the library non-empty until its first sources land.
namespace designer {
void placeholder() {}
}  // namespace designer
