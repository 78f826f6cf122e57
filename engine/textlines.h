// Private text helpers of the engine's description readers (fonts, particle
// systems, string tables). Not part of the public interface.
#pragma once

#include <cstddef>
#include <string>

namespace mwt_engine {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads up to max numbers from a text; returns how many were read. Stops at
// the first thing that is not a finite number.
int ReadNumbers(const std::string& text, float* out, int max);

// Walks a text line by line: a UTF-8 byte-order mark at the start is
// skipped; a line ends at '\n' (or the text's end) and loses one '\r'
// before it.
class TextLines {
public:
    TextLines(const char* data, size_t size);

    // The next line as [begin, end); false at the text's end.
    bool Next(const char*& begin, const char*& end);

    // The next "key = value" line: the line without the blanks and '\r'
    // around it, split at its first '=', the key without the blanks around
    // it, the value without blanks before it. Empty lines, lines starting
    // with '#' and lines without '=' are passed over. False at the text's end.
    bool NextSetting(std::string& key, std::string& value);

private:
    const char* pos;
    const char* end;
};

// Splits the line [begin, end) at its first '=' after the blanks at its
// start: [keyBegin, keyEnd) is the key without the blanks around it, value
// the first character after the '=' and the blanks that follow it. False
// for an empty line, a line starting with one of the comment marks, or a
// line without '='.
bool SplitKeyValue(const char* begin, const char* end, const char* commentMarks, const char*& keyBegin,
                   const char*& keyEnd, const char*& value);

} // namespace mwt_engine
