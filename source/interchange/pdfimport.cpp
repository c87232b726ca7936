#include "interchange/pdfimport.h"

#include "documents/document.h"
#include "documents/documentview.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/programmodule.h"
#include "foundation/textutil.h"
#include "interchange/pdfshowntext.h"
#include "interchange/pdftextmodule.h"
#include "interchange/textimport.h"
#include "model/paragraph.h"
#include "model/plaintext.h"
#include "model/screenplay.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace {

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The shown text as it counts: control characters go (a tab among them),
// a no-break space is a space.
wxString CleanPiece(const wxString& text)
{
    wxString clean;
    clean.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c < 0x20)
            continue;
        clean += c == 0xA0 ? wxUniChar(' ') : c;
    }
    return clean;
}

size_t CountLeading(const wxString& text, size_t from, wxUniChar c)
{
    size_t count = 0;
    while (from + count < text.length() && text[from + count] == c)
        ++count;
    return count;
}

wxString WithoutTrailing(wxString text, const wxString& characters)
{
    const size_t end = text.find_last_not_of(characters);
    text.erase(end == wxString::npos ? 0 : end + 1);
    return text;
}

// A line that holds only a page number: the number alone, or with a
// period after it, written as a whole number is written (no leading zeros).
bool IsBareNumber(const wxString& line)
{
    size_t digits = 0;
    while (digits < line.length() && IsDigit(line[digits]))
        ++digits;
    const wxString number = line.Left(digits);
    const size_t zeros = CountLeading(number, 0, '0');
    const wxString written = zeros == digits ? wxString("0") : number.Mid(zeros);
    return line == written || line == written + ".";
}

// Action lines narrower than this tell nothing of where lines wrap.
constexpr size_t kLeastProseWidth = 30;

// Words this many character widths apart, or less, are two spaces apart.
constexpr double kTwoSpaces = 2.6;

// The cue's name without a continuation mark after it ("(CONT'D)",
// "(cont.)", "(CONTINUING)"), in capitals.
wxString CueName(const wxString& cue)
{
    wxString name = TrimText(cue, true);
    if (name.EndsWith(")")) {
        const size_t open = name.rfind('(');
        if (open != wxString::npos && name.Mid(open + 1, 4).Lower() == "cont")
            name = TrimText(name.Left(open), true);
    }
    return name.Upper();
}

// A line of the builder without the line breaks in front of it.
wxString LineText(const wxString& line)
{
    return line.Mid(CountLeading(line, 0, '\n'));
}

// A header line that ends with the page number: "Page" right before the
// number's digits, or two spaces (a title with its page number set off).
bool EndsWithPageNumber(const wxString& line)
{
    if (line.empty())
        return false;
    size_t end = line.length();
    if (line.Last() == '.' && end >= 2 && IsDigit(line[end - 2]))
        --end;
    else if (!IsDigit(line.Last()))
        return false;
    size_t before = end - 1;
    while (before > 1 && IsDigit(line[before]))
        --before;
    if (before >= 4 && line.Mid(before - 4, 4).CmpNoCase("Page") == 0)
        return true;
    return before >= 2 && line[before - 1] == ' ' && line[before - 2] == ' ';
}

}  // namespace

// ---- Lines from positioned pieces

void PdfLineBuilder::AddPiece(wxString text, double x, double y, double width, double font_size)
{
    text = CleanPiece(text);
    if (text.empty())
        return;
    const double height = std::abs(font_size);
    const double font_width = std::abs(font_size);
    const double dy = std::abs(y - m_last_y);
    wxString separator;
    if (dy > 1.5 * height) {
        separator = "\n\n";
    } else if (dy > 0.5 * height) {
        const wxString line = TrimText(m_current, true);
        const wxString piece = TrimText(text, true);
        const size_t length = m_current.length();
        if (length >= 2 && m_current.Last() == '-' && IsLetter(m_current[length - 2]) &&
            IsLetter(text[0])) {
            // A word hyphenated at the line's end goes on, hyphen and all.
        } else if (line.StartsWith("(") && !line.EndsWith(")") && !piece.StartsWith("(") &&
                   piece.EndsWith(")")) {
            // A parenthetical goes on; its words keep the space between them.
            if (!m_current.EndsWith(" ") && !text.StartsWith(" "))
                text.Prepend(' ');
        } else {
            separator = "\n";
        }
    } else if (y < m_last_y + 0.25 * height) {
        if (dy < 0.25 * height) {
            const double gap = x - (m_last_x + m_last_width);
            if (gap > 0.5 * font_width) {
                separator = "\t";
            } else if (gap >= 0.025) {
                text.Prepend(' ');
            } else if (x < m_last_x + m_last_width - 5 * font_width || (m_last_x > x && y == m_last_y)) {
                if (!TrimText(text, true).empty())
                    separator = "\n\n";
            }
        } else {
            separator = "\n\n";
            m_upward_shift_line = static_cast<int>(m_lines.size()) + (m_current.empty() ? 0 : 1);
        }
    }
    m_last_x = x;
    m_last_y = y;
    m_last_width = width;
    // A revision asterisk drawn on its own is no text of the script.
    if (text == "*")
        return;
    if (separator.empty()) {
        m_current += text;
        return;
    }
    // A page's text never starts with line breaks.
    if (m_lines.empty() && m_current.empty())
        separator.clear();
    RemovePageFurniture();
    m_current = separator + text;
}

void PdfLineBuilder::RemovePageFurniture()
{
    if (m_current.empty())
        return;
    const size_t breaks = CountLeading(m_current, 0, '\n');
    const size_t tabs = CountLeading(m_current, breaks, '\t');
    wxString line = SanitizeText(WithoutTrailing(m_current.Mid(breaks + tabs), " \t\n\r\v\f"));
    m_current.clear();

    bool page_number = false;
    if (line == "(MORE)")
        m_more = true;
    if (line == "*" || line == "(CONTINUED)" || line == "(MORE)" || line.Left(10) == "CONTINUED:") {
        line.clear();
    } else if (!line.empty() && IsDigit(line[0])) {
        if (IsBareNumber(line))
            line.clear();
    } else if (EndsWithPageNumber(line)) {
        page_number = true;
        line.clear();
    }
    if (page_number && !m_lines.empty() &&
        static_cast<int>(m_lines.size()) - 1 == m_upward_shift_line)
        m_lines.RemoveAt(m_lines.size() - 1);

    const wxString leading(breaks, '\n');
    if (m_lines.empty()) {
        m_lines.Add(leading + line);
        return;
    }
    wxString& last = m_lines.Last();
    const size_t last_breaks = CountLeading(last, 0, '\n');
    const wxString lower = line.Lower();
    if (line == "(") {
        last.insert(last_breaks, "(");
    } else if (line == ")") {
        last += ")";
    } else if (line == "( )" || line == "(\t)") {
        last.insert(last_breaks, "(");
        last += ")";
    } else if (lower == "(cont'd)" || lower == wxString::FromUTF8("(cont\xE2\x80\x99" "d)")) {
        // The continuation mark under a character name goes.
    } else if (line.EndsWith("*")) {
        line.RemoveLast();
        m_lines.Add(leading + WithoutTrailing(line, " \t\n\r\v\f"));
    } else if (tabs > 0) {
        // A piece set off by a wide gap joins its line; on a line that holds
        // nothing yet (a scene number went) it starts the text itself.
        if (last_breaks < last.length())
            last += " ";
        last += line;
    } else {
        m_lines.Add(leading + line);
    }
}

size_t PdfLineBuilder::LastBlockStart(size_t first, size_t& end) const
{
    end = m_lines.size();
    while (end > first && LineText(m_lines[end - 1]).empty())
        --end;
    if (end == first)
        return end;
    // Back over the block's lines, one line break apart.
    size_t start = end - 1;
    while (start > first && CountLeading(m_lines[start], 0, '\n') <= 1)
        --start;
    return start;
}

void PdfLineBuilder::NoteOpenBlock(size_t first)
{
    const bool continued = first != kNoContinuation;
    size_t end = 0;
    const size_t start = LastBlockStart(continued ? first : 0, end);
    const wxString open_cue = m_open_cue;
    const bool open_paragraph = !m_open_line.empty();
    m_open_cue.clear();
    m_open_line.clear();
    if (start == end)
        return;
    const wxString head = LineText(m_lines[start]);
    const bool same_block = continued && start == first;
    if (m_more) {
        // A speech that goes on over the page: remember its cue.
        if (same_block)
            m_open_cue = open_cue;
        else if (start + 1 < end && IsCapitalsOutsideParentheses(head))
            m_open_cue = CueName(head);
    } else if (same_block ? open_paragraph : !IsCapitalsOutsideParentheses(head)) {
        // A paragraph of action at the page's foot may go on over it.
        m_open_line = LineText(m_lines[end - 1]);
    }
}

size_t PdfLineBuilder::FindContinuation() const
{
    if (m_open_cue.empty() && m_open_line.empty())
        return kNoContinuation;
    size_t first = 0;
    while (first < m_lines.size() && LineText(m_lines[first]).empty())
        ++first;
    if (first == m_lines.size())
        return kNoContinuation;
    const wxString text = LineText(m_lines[first]);
    if (!m_open_line.empty()) {
        if (IsCapitalsOutsideParentheses(text) || text.StartsWith("("))
            return kNoContinuation;
        // After a sentence's end the paragraph goes on with a small letter,
        // or where the next word would not have fitted on the line: the
        // line was wrapped, not ended.
        const wxString last = WithoutTrailing(m_open_line, wxString::FromUTF8("\"')]\xE2\x80\x9D\xE2\x80\x99"));
        const bool sentence_end = last.empty() || wxString(".!?:;").Contains(last.Last()) ||
                                  last.EndsWith("--") || last.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"));
        const bool small_letter = IsLetter(text[0]) && !IsUpperCase(text[0]);
        const size_t word = text.BeforeFirst(' ').length();
        const bool wrapped =
            m_prose_width >= kLeastProseWidth && m_open_line.length() + 1 + word > m_prose_width;
        if (sentence_end && !small_letter && !wrapped)
            return kNoContinuation;
        return first;
    }
    // The speech's cue, repeated, and the speech below it.
    if (CueName(text) != m_open_cue)
        return kNoContinuation;
    size_t speech = first + 1;
    while (speech < m_lines.size() && LineText(m_lines[speech]).empty())
        ++speech;
    if (speech == m_lines.size() || CountLeading(m_lines[speech], 0, '\n') > 1)
        return kNoContinuation;
    return speech;
}

void PdfLineBuilder::NoteProseWidth()
{
    bool prose = false;
    for (const wxString& line : m_lines) {
        const wxString text = LineText(line);
        if (text.empty())
            continue;
        if (line.length() - text.length() != 1)
            prose = !IsCapitalsOutsideParentheses(text);
        if (prose)
            m_prose_width = std::max(m_prose_width, text.length());
    }
}

void PdfLineBuilder::FinishPage()
{
    RemovePageFurniture();
    NoteProseWidth();
    if (!m_lines.empty()) {
        const size_t first = FindContinuation();
        if (first != kNoContinuation) {
            // The paragraph goes on from the page before: what stood above
            // it (a repeated cue, page furniture) goes, and its lines join.
            m_text = WithoutTrailing(m_text, "\n") + "\n";
            m_lines[first] = LineText(m_lines[first]);
        }
        NoteOpenBlock(first);
        for (size_t i = first == kNoContinuation ? 0 : first; i < m_lines.size(); ++i)
            m_text += WithoutTrailing(m_lines[i], " \t");
        m_text += "\n\n";
    }
    m_lines.clear();
    m_more = false;
    m_last_x = m_last_y = m_last_width = 0;
}

// ---- Pieces from Poppler's words

void PdfPieceGatherer::AddWord(const PdfWord& word)
{
    if (word.text.empty())
        return;
    const double size = word.font_size;
    const double gap = word.left - m_right;
    const bool same_line = !m_text.empty() && std::abs(word.bottom - m_baseline) < 0.25 * size &&
                           std::abs(size - m_font_size) < 0.05 * size && gap > -0.25 * m_character_width;
    if (same_line && gap <= 1.5 * m_character_width) {
        if (m_space_after)
            m_text += ' ';
    } else if (same_line && gap <= kTwoSpaces * m_character_width && !IsBareNumber(m_text)) {
        m_text += "  ";
    } else {
        Flush();
        m_left = word.left;
        m_baseline = word.bottom;
        m_font_size = size;
    }
    m_text += word.text;
    m_right = word.right;
    m_space_after = word.space_after;
    m_character_width = (word.right - word.left) / static_cast<double>(word.text.length());
}

void PdfPieceGatherer::Flush()
{
    if (!m_text.empty())
        m_lines.AddPiece(m_text, m_left, m_baseline, m_right - m_left, m_font_size);
    m_text.clear();
}

// ---- The import

namespace {

// Poppler's own messages on a damaged file go to the application log, up
// to a limit: a broken file may repeat one complaint without end.
constexpr int kLoggedPopplerMessages = 100;

struct PageReading {
    PdfPageLayout page;
    PdfLineBuilder lines;
    PdfPieceGatherer pieces{lines};
    PdfScript script;
    bool page_open = false;
    int page_index = 0;
    int page_count = 0;
    int logged = 0;
    wxProgressDialog* progress = nullptr;
    int last_progress = -1;

    void EndPage()
    {
        if (!page_open)
            return;
        page_open = false;
        // A first page before others that shows a title and no script is
        // the title page.
        if (page_index == 0 && page_count > 1 && page.ReadTitlePage(script.title_fields)) {
            script.has_title_page = true;
            page = PdfPageLayout();
            return;
        }
        const std::vector<PdfPageLine> page_lines = page.Lines(script.dual_dialogue);
        const std::vector<PdfLineMark> marks = PdfPageLayout::MarkLines(page_lines);
        script.line_marks.insert(script.line_marks.end(), marks.begin(), marks.end());
        for (const PdfPageLine& line : page_lines) {
            for (const PdfWord& word : line.words)
                pieces.AddWord(word);
        }
        page = PdfPageLayout();
        pieces.Flush();
        lines.FinishPage();
    }
};

void OnPage(void* closure, int index, int count)
{
    auto& reading = *static_cast<PageReading*>(closure);
    reading.EndPage();
    reading.page_open = true;
    reading.page_index = index;
    reading.page_count = count;
    if (reading.progress == nullptr || count <= 0)
        return;
    const int value = 65 + (25 * index) / count;
    if (value == reading.last_progress)
        return;
    reading.last_progress = value;
    if (value <= 80)
        reading.progress->Update(value, _("Finding text and layout..."));
    else
        reading.progress->Update(value);
}

void OnWord(void* closure, const PdfTextWord* word)
{
    auto& reading = *static_cast<PageReading*>(closure);
    const PdfWord added{ReplaceInvalidCharacters(wxString::FromUTF8(word->text)),
                        word->left,
                        word->right,
                        word->bottom,
                        word->font_size,
                        word->space_after != 0};
    // A box that is no number places nothing.
    for (double value : {added.left, added.right, added.bottom, added.font_size}) {
        if (!std::isfinite(value))
            return;
    }
    reading.page.AddWord(added);
}

void OnLog(void* closure, const char* message)
{
    auto& reading = *static_cast<PageReading*>(closure);
    if (reading.logged < kLoggedPopplerMessages)
        AppLog("PDFImporter: " + ReplaceInvalidCharacters(wxString::FromUTF8(message)));
    else if (reading.logged == kLoggedPopplerMessages)
        AppLog("PDFImporter: further messages on this file are not logged");
    ++reading.logged;
}

}  // namespace

PDFImporter::PDFImporter(Screenplay& screenplay, const wxString& file_name, const wxString& text_module)
    : Importer(screenplay, file_name), m_text_module(text_module)
{
}

PDFImporter::~PDFImporter()
{
    delete m_progress;
}

wxString PDFImporter::ExtractText(const std::string& bytes)
{
    return ReadScript(bytes).text;
}

PdfScript PDFImporter::ReadScript(const std::string& bytes, wxProgressDialog* progress)
{
    auto* read = FindModuleFunctionAs<ReadPdfTextFunction>(kPdfTextModule, kReadPdfTextName);
    return read != nullptr ? ReadScript(read, bytes, progress) : PdfScript();
}

PdfScript PDFImporter::ReadScript(ReadPdfTextFunction* read, const std::string& bytes, wxProgressDialog* progress)
{
    PageReading reading;
    reading.progress = progress;
    const PdfTextSink sink{&reading, &OnPage, &OnWord, &OnLog};
    const int result = read(bytes.data(), bytes.size(), &sink);
    reading.EndPage();
    if (result == kPdfTextLocked)
        AppLog("PDFImporter: the file is protected by a password; its text cannot be read");
    else if (result != kPdfTextRead)
        AppLog("PDFImporter: the file is no PDF that can be read");
    reading.script.text = reading.lines.GetText();
    return reading.script;
}

void PDFImporter::MarkDualDialogue(const std::vector<PdfDualDialogue>& pairs)
{
    const auto is_cue = [](const Paragraph* p, const wxString& name) {
        return p != nullptr && p->style->IsBuiltinType(kCharacter) && CueName(p->GetText()) == name;
    };
    Paragraph* from = m_screenplay->root;
    for (const PdfDualDialogue& pair : pairs) {
        const wxString first = CueName(pair.first_cue);
        const wxString second = CueName(pair.second_cue);
        for (Paragraph* p = from; p != nullptr; p = p->GetNext()) {
            if (!is_cue(p, first))
                continue;
            // The other speaker's cue follows this speech.
            Paragraph* next = p->GetNext();
            while (next != nullptr &&
                   (next->style->IsBuiltinType(kDialogue) || next->style->IsBuiltinType(kParenthetical)))
                next = next->GetNext();
            if (is_cue(next, second)) {
                p->style.Change([&](ScriptStyle& changed) {
                    changed.dualdialogue = true;
                    changed.set_mask |= kStyleDualDialogue;
                });
                from = next;
                break;
            }
        }
    }
}

namespace {

const char kNewAct[] = "New Act";
const char kEndOfAct[] = "End of Act";

bool IsActHeading(const wxString& text)
{
    return text.StartsWith("ACT ");
}

bool IsActEnd(const wxString& text)
{
    return text.StartsWith("END ") || text == "THE END";
}

// The screenplay's style of the act element of that name, made as the
// television templates have it when the screenplay has none.
const ScriptStyle& ActStyle(Screenplay& screenplay, const wxString& name)
{
    const ScriptStyle* found = screenplay.GetStyleByName(name);
    if (found != nullptr && found->name == name)
        return *found;
    ScriptStyle style(&screenplay, 0);
    style.name = name;
    style.SetBaseStyle(*screenplay.styles[kNormalText]);
    const bool heading = name == kNewAct;
    style.style_enter = heading ? ScriptStyle::GetBuiltinName(kSceneHeading) : wxString(kNewAct);
    style.style_tab_after = style.style_enter;
    style.underline = 1;
    style.align = kAlignCentre;
    style.leftindent = 0;
    style.rightindent = 0;
    style.set_mask |= kStyleName | kStyleUnderline | kStyleAlign | kStyleLeftIndent | kStyleRightIndent;
    if (heading) {
        style.keepwithnext = style.pagebreakbefore = style.actbreak = true;
        style.set_mask |= kStyleKeepWithNext | kStylePageBreakBefore | kStyleActBreak;
    } else {
        style.spacebefore = 2.0;
        style.set_mask |= kStyleSpaceBefore;
    }
    style.AddEffects(kEffectAllCaps);
    screenplay.styles.push_back(CloneScriptStyle(style));
    return *screenplay.styles.back();
}

}  // namespace

void PDFImporter::ApplyLineMarks(const std::vector<PdfLineMark>& marks)
{
    const bool acts = std::any_of(marks.begin(), marks.end(), [](const PdfLineMark& mark) {
        return mark.kind == PdfLineMark::kCentred && IsActHeading(mark.text);
    });
    // The paragraphs of action by their text, each list in script order. A
    // mark takes the first one after the paragraph the last mark took; a
    // mark of page furniture, which the text lost, takes none.
    std::vector<Paragraph*> actions;
    std::unordered_map<wxString, std::vector<size_t>> by_text;
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (!p->style->IsBuiltinType(kAction))
            continue;
        by_text[p->GetText()].push_back(actions.size());
        actions.push_back(p);
    }
    size_t from = 0;
    for (const PdfLineMark& mark : marks) {
        if (mark.kind == PdfLineMark::kCentred && !acts)
            continue;
        const wxString text = SanitizeText(mark.text);
        const auto found = by_text.find(text);
        if (found == by_text.end())
            continue;
        const auto next = std::lower_bound(found->second.begin(), found->second.end(), from);
        if (next == found->second.end())
            continue;
        ScriptStyle style(m_screenplay);
        if (mark.kind == PdfLineMark::kCentred)
            style.SetBaseStyle(ActStyle(*m_screenplay, IsActEnd(text) ? kEndOfAct : kNewAct));
        else
            style.SetBaseStyle(*m_screenplay->styles[mark.kind == PdfLineMark::kRightAligned ? kTransition
                                                                                             : kSceneHeading]);
        actions[*next]->style = style;
        from = *next + 1;
    }
}

bool PDFImporter::Import()
{
    // A file larger than any PDF the reader takes (it counts in 32 bits) is
    // left unread and read as one without text.
    std::string bytes;
    const wxULongLong size = wxFileName::GetSize(m_file_name);
    if ((size == wxInvalidSize || size <= INT32_MAX) && !ReadWholeFile(m_file_name, bytes))
        return false;
    if (PdfStreamShowsMoreThan(bytes, kMaxPdfShownBytesPerStream)) {
        ReportRefusedFile(_("One of its pages shows more text than any page of a script."));
        return false;
    }
    // Without its reader the file's text is unknown, not missing.
    auto* read = FindModuleFunctionAs<ReadPdfTextFunction>(m_text_module, kReadPdfTextName);
    if (read == nullptr) {
        ShowMessageBox(wxString::Format(_("Unable to import '%s'.\n\nThe program's PDF reader (%s) could not "
                                          "be loaded; the log says why."),
                                        m_file_name, m_text_module),
                       _("Import Screenplay PDF"), wxOK | wxICON_EXCLAMATION);
        if (m_document != nullptr)
            m_document->failure_reported = true;
        return false;
    }

    DocumentView* view = m_document != nullptr ? m_document->GetView() : nullptr;
    wxWindow* window = view != nullptr ? view->GetWindow() : nullptr;
    if (window != nullptr) {
        m_progress = new wxProgressDialog(_("Import PDF Screenplay"), _("Importing..."), 100,
                                          wxGetTopLevelParent(window),
                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        m_progress->Update(0, _("De-PDF-ifying..."));
    }
    const PdfScript script = ReadScript(read, bytes, m_progress);
    bool succeeded = false;
    if (!script.text.empty()) {
        if (m_progress != nullptr)
            m_progress->Update(90, _("Rebuilding document..."));
        FormattedTextImporter formatted(*m_screenplay, wxString());
        formatted.ImportFormattedText(script.text);
        MarkDualDialogue(script.dual_dialogue);
        ApplyLineMarks(script.line_marks);
        if (script.has_title_page)
            m_screenplay->SetTitlePageFields(script.title_fields);
        if (m_progress != nullptr)
            m_progress->Update(100);
        succeeded = true;
    }
    delete m_progress;
    m_progress = nullptr;
    if (window != nullptr)
        window->SetFocus();

    if (!succeeded) {
        ShowMessageBox(wxString::Format(_("Unable to import '%s'.\n\nSome PDFs do not contain "
                                          "recoverable text."),
                                        m_file_name),
                       _("Import Screenplay PDF"), wxOK | wxICON_EXCLAMATION);
        if (m_document != nullptr)
            m_document->failure_reported = true;
    }
    return succeeded;
}
