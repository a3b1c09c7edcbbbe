// Stands in for the label printer maker's library in the tests: every call is appended as one line
// to the file that EZ495_RECORD names, and isready answers EZ495_READY (1 when unset).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Declared apart from its definition to carry the format attribute, with which the compiler checks
// the arguments of each call against its format string.
void record(const char* format, ...) __attribute__((format(printf, 1, 2)));

void record(const char* format, ...) {
    // Without the variable, or with a file that cannot be opened, the call goes unrecorded and the
    // caller notices nothing. The file is opened and closed for each line, so a test can read it
    // as soon as the printing code returns.
    const char* path = std::getenv("EZ495_RECORD");
    if (!path) return;
    FILE* f = std::fopen(path, "ab");
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
    std::fputc('\n', f);
    std::fclose(f);
}

} // namespace

extern "C" {

// C linkage and default visibility keep this name, and those below, findable by a lookup in the
// loaded library.
__attribute__((visibility("default"))) void openport(const char* port) {
    record("openport(%s)", port);
}
__attribute__((visibility("default"))) void setup(int a, int b, int c, int d, int e, int f) {
    record("setup(%d,%d,%d,%d,%d,%d)", a, b, c, d, e, f);
}
// The brackets make the padding at the end of the text visible in the record.
__attribute__((visibility("default"))) void ecTextOut(int x, int y, const char* font, const char* text) {
    record("ecTextOut(%d,%d,%s,[%s])", x, y, font, text);
}
__attribute__((visibility("default"))) void formfeed() {
    record("formfeed()");
}
__attribute__((visibility("default"))) void closeport() {
    record("closeport()");
}
__attribute__((visibility("default"))) void printfont(const char* a, const char* b, const char* c,
                                                      const char* d) {
    record("printfont(%s,%s,%s,%s)", a, b, c, d);
}
__attribute__((visibility("default"))) void forward(const char* n) {
    record("forward(%s)", n);
}
__attribute__((visibility("default"))) void backward(const char* n) {
    record("backward(%s)", n);
}
__attribute__((visibility("default"))) void printbar(const char* a, const char* b, const char* c,
                                                     const char* d, const char* e, const char* code,
                                                     const char* g) {
    record("printbar(%s,%s,%s,%s,%s,[%s],%s)", a, b, c, d, e, code, g);
}
// Records the question before answering, so it shows even when the answer is no. atoi turns "0",
// and any text that is not a number, into 0.
__attribute__((visibility("default"))) int isready() {
    record("isready()");
    const char* ready = std::getenv("EZ495_READY");
    return ready ? std::atoi(ready) : 1;
}

} // extern "C"
