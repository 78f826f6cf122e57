// Line, key=value and number reading shared by the description readers.
#include "textlines.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mwt_engine {

// strtof skips leading whitespace but no other separator: "1 2,3" stores 1 and 2, stops at the
// comma and returns 2. Slots past the count stay untouched.
int ReadNumbers(const std::string& text, float* out, int max)
{
    const char* p = text.c_str();
    int n = 0;
    while (n < max) {
        char* numberEnd = nullptr;
        float v = std::strtof(p, &numberEnd);
        // An unmoved numberEnd means nothing was converted, which also ends the loop at the end of
        // the text.
        if (numberEnd == p || !std::isfinite(v))
            break;
        out[n++] = v;
        p = numberEnd;
    }
    return n;
}

// Only pointers into data are kept, so the buffer must outlive this object.
TextLines::TextLines(const char* data, size_t size) : pos(data), end(data + size)
{
    // Plain char may be signed, and 0xEF would then never match without the casts.
    if (size >= 3 && (unsigned char)data[0] == 0xEF && (unsigned char)data[1] == 0xBB &&
        (unsigned char)data[2] == 0xBF)
        pos += 3;
}

bool TextLines::Next(const char*& begin, const char*& lineEnd)
{
    if (pos >= end)
        return false;
    begin = pos;
    lineEnd = static_cast<const char*>(std::memchr(pos, '\n', size_t(end - pos)));
    if (!lineEnd)
        lineEnd = end;
    // Set before the '\r' is dropped, because that moves lineEnd off the '\n'.
    pos = lineEnd < end ? lineEnd + 1 : end;
    if (lineEnd > begin && lineEnd[-1] == '\r')
        --lineEnd;
    return true;
}

bool TextLines::NextSetting(std::string& key, std::string& value)
{
    const char *begin, *lineEnd;
    while (Next(begin, lineEnd)) {
        // SplitKeyValue leaves blanks at the value's end, so they go here.
        while (lineEnd > begin && (lineEnd[-1] == '\r' || IsBlank(lineEnd[-1])))
            --lineEnd;
        const char *keyBegin, *keyEnd, *v;
        if (SplitKeyValue(begin, lineEnd, "#", keyBegin, keyEnd, v)) {
            key.assign(keyBegin, keyEnd);
            value.assign(v, lineEnd);
            return true;
        }
    }
    return false;
}

bool SplitKeyValue(const char* begin, const char* end, const char* commentMarks, const char*& keyBegin,
                   const char*& keyEnd, const char*& value)
{
    const char* p = begin;
    while (p < end && IsBlank(*p))
        ++p;
    // strchr also finds the terminating zero, so a '\0' in the line would otherwise pass for a
    // comment mark.
    if (p == end || (*p != '\0' && std::strchr(commentMarks, *p)))
        return false;
    const char* eq = p;
    while (eq < end && *eq != '=')
        ++eq;
    if (eq == end)
        return false;
    keyBegin = p;
    keyEnd = eq;
    // "= x" gives an empty key and still succeeds.
    while (keyEnd > p && IsBlank(keyEnd[-1]))
        --keyEnd;
    value = eq + 1;
    while (value < end && IsBlank(*value))
        ++value;
    return true;
}

} // namespace mwt_engine
