// Reading a Rich Text Format file into a new document. The text is scanned
// once, byte by byte, with a group-depth counter instead of a state stack
// (so deep nesting costs nothing and cannot exhaust the stack): plain text,
// bold, italic, underline, strikethrough, all caps, Unicode and code-page
// escapes and a few typographic symbols are taken; the style sheet's names
// give screenplay elements, and paragraphs that no style names get one
// from their text and neighbours. Fonts, colours, pictures, fields,
// headers and footers are dropped; of tables only the text remains.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Paragraph;
class ScriptStyle;

// The mark that opens a paragraph kept with the next in Scrivener's RTF.
inline constexpr char kScrivenerKeepWithNextMark[] = "<$ScrKeepWithNext>";

// A word that names a screenplay element in a style or element name.
struct ElementKeyword {
    const char* text;  // lower case
    int32_t element;
};
// The element of the first keyword the name begins with (at_start) or
// holds, ignoring case; 0 for none.
template <size_t N>
int32_t FindElementKeyword(const wxString& name, const ElementKeyword (&keywords)[N], bool at_start)
{
    const wxString lower = name.Lower();
    for (const ElementKeyword& k : keywords) {
        if (at_start ? lower.StartsWith(k.text) : lower.Contains(k.text))
            return k.element;
    }
    return 0;
}

// One control word: its letters, its numeric parameter (0 when it has
// none) and whether a blank or ";" after it was consumed.
struct RTFControlWord {
    std::string name;
    bool has_parameter = false;
    int32_t parameter = 0;
    bool delimited = false;
};

class RTFImporter : public Importer {
public:
    RTFImporter(Screenplay& screenplay, const wxString& file_name);
    ~RTFImporter() override;

    // Reads the file and parses it from the screenplay's first paragraph.
    bool Import() override;
    // Parses the text held by the importer from the paragraph on; false
    // when the text is not RTF (nothing changes then).
    bool ImportRTFData(Paragraph* start);
    // The text to parse, one character per byte.
    void SetText(std::string text) { m_text = std::move(text); }

    RTFControlWord ParseControlWord();
    void HandleControlWord(const RTFControlWord& word);
    // A style sheet entry: the name after the entry's control words, and
    // the element it names.
    void MapStyleName(int32_t number);
    // Drops the rest of the current group, its closing brace included.
    void SkipGroup();
    void NewParagraph();
    void FinishParagraph();
    // Changes the format of the run that takes the next text: a fresh run,
    // in the same format, when the last one holds text already.
    void ChangeRunFormat(const std::function<void(ScriptStyle&)>& change);

protected:
    // Reads a file whole, carriage-return line-feed pairs as line feeds.
    static bool ReadRTFFile(const wxString& path, std::string& text);

    bool m_apply_indents = false;

private:
    void AppendCharacter(uint32_t c);
    // Moves the text gathered since the last control word into the run.
    void FlushText();
    void GroupEnd();
    void ReadHexEscape();
    void ReadUnicode(const RTFControlWord& word);
    void SkipUnicodeFallback();
    uint32_t CodePageCharacter(uint8_t byte);
    void SetElement(int32_t element);
    // The paragraphs read before the "\\line\\page" that ends the title page
    // of the program's own export become the screenplay's title page.
    void TakeTitlePage();
    bool IsElement(const Paragraph* p, int32_t element) const;

    std::string m_text;
    size_t m_pos = 0;
    uint32_t m_code_page = 0;
    int32_t m_depth = 0;
    enum Marker { kBold, kItalic, kUnderline, kStrike, kMarkers };
    std::array<int32_t, kMarkers> m_markers{};
    Paragraph* m_paragraph = nullptr;
    Paragraph* m_start = nullptr;
    // A file import (not a paste) may give the script a title page, once.
    bool m_may_take_title_page = false;
    bool m_styled = false;
    int32_t m_left = 0;
    int32_t m_right = 0;
    int32_t m_space_before = 0;
    bool m_caps = false;
    bool m_finished = false;
    std::array<int32_t, 8> m_style_numbers{};
    std::array<bool, 8> m_style_named{};
    bool m_body = false;
    // The depth of the header table (fonts, colours, styles, information)
    // being read before the body, or none.
    int32_t m_header_depth = -1;
    // How many characters follow each "\\u" for readers without Unicode.
    int32_t m_fallback_length = 1;
    wxString m_pending;
    uint32_t m_high_surrogate = 0;
    bool m_underflow_logged = false;
    // The 256 characters of the code page's bytes, built on first use.
    uint32_t m_table_page = 0;
    std::unique_ptr<std::array<uint32_t, 256>> m_table;
};
