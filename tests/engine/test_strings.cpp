// String tables: the line format (keys, quoting, escapes, bad input) and
// reading through the resource lookup.
#include "stringtable.h"

#include "hge.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One key with the text it should give. The null pointer stands for a missing key because an empty
// string is itself a valid text, as the Empty and QuotedEmpty lines show.
struct LookupCase {
    const char* key;
    const char* want; // nullptr: the key is missing
};

// Looks up each key in turn and puts `what` in every failure message, so a table of inputs sharing
// one set of lookups still shows which input failed.
void ExpectLookups(hgeStringTable& t, std::initializer_list<LookupCase> cases, const std::string& what)
{
    for (const LookupCase& c : cases) {
        char* got = t.GetString(c.key);
        if (!c.want) {
            EXPECT_EQ(got, nullptr) << what << ": key '" << c.key << "'";
        } else {
            // Fatal, because the next line builds a std::string from the pointer, which is
            // undefined for null. It leaves only this helper: later cases are skipped, but the
            // calling test goes on to its own checks.
            ASSERT_NE(got, nullptr) << what << ": key '" << c.key << "'";
            EXPECT_EQ(std::string(got), c.want) << what << ": key '" << c.key << "'";
        }
    }
}

TEST(StringTable, LineFormat)
{
    // No file name is given, so all entries come from the Parse call below.
    hgeStringTable t(nullptr);
    // A doubled backslash here is a single one in the parsed text: Lines holds a backslash and an
    // n, which must come out as a real line break, while the backslashes before t and x in Other
    // must stay as they are.
    std::string text = "; a comment\n"
                       "# another comment\n"
                       "\n"
                       "Play=Play\n"
                       "  Options  =   Options menu   \n"
                       "Blank=\" \"\n"
                       "Padded=\"  two  \" trailing words are ignored\n"
                       "Empty=\n"
                       "QuotedEmpty=\"\"\n"
                       "Lines=First\\nSecond\n"
                       "Escapes=\"say \\\"hi\\\" \\\\ done\"\n"
                       "Other=c:\\temp\\x\n"
                       "Percent=100% %s %d\n"
                       "Equals=a=b=c\n"
                       "Case=lower\n"
                       "CASE=upper\n"
                       "Twice=first\n"
                       "Twice=second\n"
                       "no equals sign here\n"
                       "=no key\n"
                       "   ; indented comment=x\n"
                       "Accent=caf\xe9 \xfc\n"
                       "Open=\"runs to the end  \n"
                       "Last=no line end";
    // The length is passed along, and the text stops right after "no line end", so the last entry
    // must be closed by the end of the data instead of a line break.
    t.Parse(text.data(), text.size());
    ExpectLookups(t,
                  {{"Play", "Play"},
                   {"Options", "Options menu"},
                   {"Blank", " "},
                   {"Padded", "  two  "},
                   {"Empty", ""},
                   {"QuotedEmpty", ""},
                   {"Lines", "First\nSecond"},
                   {"Escapes", "say \"hi\" \\ done"},
                   {"Other", "c:\\temp\\x"},
                   {"Percent", "100% %s %d"},
                   {"Equals", "a=b=c"},
                   {"Case", "lower"},
                   {"CASE", "upper"},
                   {"case", nullptr},
                   {"Twice", "second"},
                   {"no equals sign here", nullptr},
                   {"", nullptr},
                   {"; indented comment", nullptr},
                   {"Accent", "caf\xe9 \xfc"},
                   {"Open", "runs to the end  "},
                   {"Last", "no line end"},
                   {"Missing", nullptr}},
                  "LF");
    EXPECT_EQ(t.GetString(nullptr), nullptr);
    // Twice counts once and Case and CASE count separately; comments, the line without an equals
    // sign and the one with an empty key add nothing.
    EXPECT_EQ(t.Count(), 17u);
}

TEST(StringTable, LineEndsAndByteOrderMark)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows, and the A of the first key is one.
    const Case cases[] = {
        {"CRLF", "A=one\r\nB=\" two \"\r\nC=three \r\n"},
        {"BOM", "\xEF\xBB\xBF" "A=one\nB=\" two \"\nC=three"},
        {"BOM and CRLF", "\xEF\xBB\xBF" "A=one\r\nB=\" two \"\r\nC=three\r\n"},
        {"blank lines between", "\n\r\nA=one\n\n\nB=\" two \"\n\r\nC=three\n\n"},
    };
    for (const Case& c : cases) {
        hgeStringTable t(nullptr);
        t.Parse(c.text.data(), c.text.size());
        ExpectLookups(t, {{"A", "one"}, {"B", " two "}, {"C", "three"}}, c.what);
        // The lookups alone would miss a stray entry made from a blank line, a carriage return or
        // the byte order mark; the count catches it.
        EXPECT_EQ(t.Count(), 3u) << c.what;
    }
}

TEST(StringTable, ReadsThroughTheResourceLookupAndKeepsTextsValid)
{
    mwt_test::TempDir dir;
    dir.Write("Lng/English/Lng_Menu.lng", "Play=Play the game\nQuit=\" \"\n");
    // The engine is held around both blocks, so each table is destroyed before the Release at the
    // end.
    HGE* hge = hgeCreate(0x180);
    {
        // Windows-style name with other letter case, as the game gives it.
        hgeStringTable t((dir.Path() + "\\lng\\ENGLISH\\lng_menu.LNG").c_str());
        EXPECT_EQ(t.Count(), 2u);
        char* play = t.GetString("Play");
        ASSERT_NE(play, nullptr);
        EXPECT_STREQ(play, "Play the game");
        // The same pointer on every lookup, for the table's lifetime.
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(t.GetString("Play"), play);
        EXPECT_STREQ(t.GetString("Quit"), " ");
    }
    {
        // A file that isn't there gives the same result as an empty one: a usable table with no
        // entries.
        hgeStringTable missing((dir.Path() + "\\Lng\\English\\Lng_Nothing.lng").c_str());
        EXPECT_EQ(missing.Count(), 0u);
        EXPECT_EQ(missing.GetString("Play"), nullptr);
        hgeStringTable empty(dir.Write("Lng/Empty.lng", "").c_str());
        EXPECT_EQ(empty.Count(), 0u);
    }
    hge->Release();
}

} // namespace
