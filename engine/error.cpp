// The engine's one way of reporting a failure.
#include "internal.h"

#include <cstdarg>

namespace mwt_engine {

bool ReportError(Engine& e, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    e.error = text;
    fprintf(stderr, "engine: %s\n", text);
    if (e.log) {
        fprintf(e.log, "engine: %s\n", text);
        fflush(e.log);
    }
    return false;
}

} // namespace mwt_engine
