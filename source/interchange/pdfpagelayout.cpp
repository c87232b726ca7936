#include "interchange/pdfpagelayout.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/plaintext.h"

#include <algorithm>
#include <cmath>

namespace {

// Words whose feet lie closer than this share a line, in font sizes.
constexpr double kSameLine = 0.25;
// Lines closer than this, in font sizes, are lines of one block.
constexpr double kSameBlock = 1.6;
// A gap wider than this, in character widths, sets text off on its line
// (a column, a scene number at the margin).
constexpr double kWideGap = 2.6;
// A title page holds at most this many lines.
constexpr size_t kTitlePageLines = 40;
// A line at the side of a title page (contact, draft, copyright) is short;
// a block of lines this long or longer is wrapped prose of a script page.
constexpr size_t kProseLineLength = 50;

double SizeOf(double font_size)
{
    return std::max(std::abs(font_size), 1.0);
}

bool StartsWithSceneIntro(const wxString& text)
{
    for (const char* intro : {"INT.", "INT ", "EXT.", "EXT ", "EST.", "EST ", "INT/", "I/E"}) {
        if (text.StartsWith(intro))
            return true;
    }
    return false;
}

bool HasLetter(const wxString& text)
{
    return std::any_of(text.begin(), text.end(), [](wxUniChar c) { return IsLetter(c); });
}

// Text that can be a character cue: a short line of capitals that is no
// scene heading, transition, page mark or number.
bool CanBeCue(const wxString& text)
{
    return !text.empty() && text.length() <= 40 && HasLetter(text) &&
           IsCapitalsOutsideParentheses(text) && !StartsWithSceneIntro(text) && !text.EndsWith(":") &&
           !(text[0] >= '0' && text[0] <= '9') && !text.StartsWith("(CONTINUED") &&
           !text.StartsWith("CONTINUED");
}

// The words of a line from the first to before the end, joined.
wxString JoinWords(const std::vector<PdfWord>& words, size_t first, size_t end)
{
    wxString text;
    for (size_t i = first; i < end; ++i) {
        text += words[i].text;
        if (i + 1 < end && words[i].space_after)
            text += ' ';
    }
    return TrimText(text, true);
}

// Where the right-hand column starts on a line of two speeches side by
// side: the first word at or right of the middle between the two cues that
// a wide gap sets off (or that starts the line); words.size() when none.
size_t RightColumnStart(const PdfPageLine& line, double middle)
{
    for (size_t i = 0; i < line.words.size(); ++i) {
        const PdfWord& word = line.words[i];
        if (word.left < middle)
            continue;
        if (i == 0)
            return 0;
        const PdfWord& before = line.words[i - 1];
        const double width = (before.right - before.left) / static_cast<double>(before.text.length());
        if (word.left - before.right > kWideGap * width)
            return i;
    }
    return line.words.size();
}

PdfPageLine PartOfLine(const PdfPageLine& line, size_t first, size_t end, double baseline)
{
    PdfPageLine part;
    part.words.assign(line.words.begin() + static_cast<long>(first), line.words.begin() + static_cast<long>(end));
    part.baseline = baseline;
    part.font_size = line.font_size;
    for (PdfWord& word : part.words)
        word.bottom = baseline;
    return part;
}

bool IsSameBlock(const PdfPageLine& upper, const PdfPageLine& lower)
{
    return lower.baseline - upper.baseline <= kSameBlock * SizeOf(upper.font_size);
}

// Whether lines[at] starts two speeches set side by side: two cues on its
// line, set apart, and both columns going on in the line right below.
// middle gets the x between the two cues.
bool StartsDualDialogue(const std::vector<PdfPageLine>& lines, size_t at, double& middle)
{
    if (at + 1 >= lines.size() || !IsSameBlock(lines[at], lines[at + 1]))
        return false;
    const PdfPageLine& cues = lines[at];
    const double width = cues.CharacterWidth();
    for (size_t i = 1; i < cues.words.size(); ++i) {
        if (cues.words[i].left - cues.words[i - 1].right <= kWideGap * width)
            continue;
        middle = (cues.Left() + cues.words[i].left) / 2;
        if (!CanBeCue(JoinWords(cues.words, 0, i)) ||
            !CanBeCue(JoinWords(cues.words, i, cues.words.size())) ||
            RightColumnStart(cues, middle) != i)
            return false;
        const size_t below = RightColumnStart(lines[at + 1], middle);
        return below > 0 && below < lines[at + 1].words.size();
    }
    return false;
}

// The middle of a Letter page, of an A4 page, and between a Letter page's
// screenplay margins (1.5" and 1").
constexpr double kPageCentres[] = {306.0, 297.6, 324.0};
// Text that starts right of this (4") stands against the right margin.
constexpr double kRightSide = 288.0;
// Text that starts left of this stands at the left side of a title page.
constexpr double kLeftSide = 250.0;
// Half the height of a Letter page: the side blocks of a title page
// (contact, draft, copyright) stand below it.
constexpr double kPageMiddle = 396.0;

bool IsCentredOn(const PdfPageLine& line, double centre)
{
    return std::abs((line.Left() + line.Right()) / 2 - centre) <= line.CharacterWidth();
}

bool IsCentredOnPage(const PdfPageLine& line)
{
    return std::any_of(std::begin(kPageCentres), std::end(kPageCentres),
                       [&](double centre) { return IsCentredOn(line, centre); });
}

// Centred lines: a line and another of a different length centred alike
// near the middle of a page, or a line centred on a Letter or A4 page (or
// between a Letter page's screenplay margins).
std::vector<bool> CentredLines(const std::vector<PdfPageLine>& lines)
{
    std::vector<bool> centred(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PdfPageLine& line = lines[i];
        const double centre = (line.Left() + line.Right()) / 2;
        const double width = line.CharacterWidth();
        if (centre < 200 || centre > 420)
            continue;
        centred[i] = IsCentredOnPage(line);
        for (size_t j = 0; j < lines.size() && !centred[i]; ++j) {
            if (j != i && IsCentredOn(lines[j], centre) && std::abs(lines[j].Left() - line.Left()) > width)
                centred[i] = true;
        }
    }
    return centred;
}

// A word at the start or end of a line that a wide gap sets off from the
// rest: a scene number or a revision asterisk in the margin.
bool IsMarginMark(const PdfPageLine& line, size_t at)
{
    const PdfWord& word = line.words[at];
    const bool number = word.text.length() <= 5 && word.text[0] >= '0' && word.text[0] <= '9';
    if (line.words.size() < 2 || !(number || word.text == "*"))
        return false;
    const PdfWord& left = at == 0 ? word : line.words[at - 1];
    const PdfWord& right = at == 0 ? line.words[1] : word;
    const double width = (left.right - left.left) / static_cast<double>(left.text.length());
    return right.left - left.right > kWideGap * width;
}

// A line's words without the marks in its margins.
PdfPageLine WithoutMarginMarks(const PdfPageLine& line)
{
    size_t first = 0;
    size_t end = line.words.size();
    if (IsMarginMark(line, 0))
        ++first;
    while (end - first >= 2 && IsMarginMark(line, end - 1))
        --end;
    return PartOfLine(line, first, end, line.baseline);
}

// A line that may name a scene's place: at least two words, ending as a
// name ends (not with a sentence's mark), without a colon.
bool CanBePlaceName(const wxString& text)
{
    const wxUniChar last = text.Last();
    return text.Contains(" ") && !text.Contains(":") && (IsAlphanumeric(last) || last == ')');
}

// A line of capitals with a line of its block below it that starts further
// left and is not centred alike: a cue with its speech.
bool StartsSpeech(const std::vector<PdfPageLine>& lines, const std::vector<bool>& centred, size_t at)
{
    const PdfPageLine& cue = lines[at];
    size_t below = at + 1;
    while (below < lines.size() && lines[below].baseline - cue.baseline < kSameLine * SizeOf(cue.font_size))
        ++below;
    if (below >= lines.size() || !IsSameBlock(cue, lines[below]) || centred[below])
        return false;
    return CanBeCue(cue.Text()) && lines[below].Left() < cue.Left() - 2 * cue.CharacterWidth();
}

// The lines cut at every wide gap: text set apart on one baseline (a
// contact at the left, a draft date at the right) is read apart.
std::vector<PdfPageLine> SplitAtWideGaps(const std::vector<PdfPageLine>& lines)
{
    std::vector<PdfPageLine> parts;
    for (const PdfPageLine& line : lines) {
        size_t first = 0;
        for (size_t i = 1; i <= line.words.size(); ++i) {
            if (i < line.words.size()) {
                const PdfWord& before = line.words[i - 1];
                const double width = (before.right - before.left) / static_cast<double>(before.text.length());
                if (line.words[i].left - before.right <= kWideGap * width)
                    continue;
            }
            parts.push_back(PartOfLine(line, first, i, line.baseline));
            first = i;
        }
    }
    return parts;
}

}  // namespace

double PdfPageLine::CharacterWidth() const
{
    const PdfWord& word = words.front();
    return std::max((word.right - word.left) / static_cast<double>(word.text.length()), 0.01);
}

wxString PdfPageLine::Text() const
{
    return JoinWords(words, 0, words.size());
}

std::vector<PdfPageLine> PdfPageLayout::SortedLines() const
{
    std::vector<PdfWord> words;
    words.reserve(m_words.size());
    for (const PdfWord& word : m_words) {
        if (!word.text.empty())
            words.push_back(word);
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.bottom < b.bottom; });
    std::vector<PdfPageLine> lines;
    for (PdfWord& word : words) {
        if (lines.empty() ||
            word.bottom - lines.back().baseline >= kSameLine * SizeOf(lines.back().font_size)) {
            lines.emplace_back();
            lines.back().baseline = word.bottom;
            lines.back().font_size = word.font_size;
        }
        lines.back().words.push_back(std::move(word));
    }
    for (PdfPageLine& line : lines) {
        std::stable_sort(line.words.begin(), line.words.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    }
    return lines;
}

std::vector<PdfPageLine> PdfPageLayout::Lines(std::vector<PdfDualDialogue>& dual) const
{
    const std::vector<PdfPageLine> lines = SortedLines();
    std::vector<PdfPageLine> out;
    out.reserve(lines.size());
    double shift = 0;  // how far the lines below moved down
    for (size_t at = 0; at < lines.size();) {
        double middle = 0;
        if (!StartsDualDialogue(lines, at, middle)) {
            out.push_back(PartOfLine(lines[at], 0, lines[at].words.size(), lines[at].baseline + shift));
            ++at;
            continue;
        }
        size_t end = at + 1;
        while (end < lines.size() && IsSameBlock(lines[end - 1], lines[end]))
            ++end;
        const PdfPageLine& cues = lines[at];
        const size_t split = RightColumnStart(cues, middle);
        dual.push_back({JoinWords(cues.words, 0, split), JoinWords(cues.words, split, cues.words.size())});
        // The left-hand speech where it stands, the right-hand one a blank
        // line below it.
        const double step = lines[at + 1].baseline - cues.baseline;
        double bottom = cues.baseline;
        for (size_t i = at; i < end; ++i) {
            const size_t right = RightColumnStart(lines[i], middle);
            if (right > 0) {
                out.push_back(PartOfLine(lines[i], 0, right, lines[i].baseline + shift));
                bottom = lines[i].baseline;
            }
        }
        const double moved = bottom + 2 * step - cues.baseline;
        for (size_t i = at; i < end; ++i) {
            const size_t right = RightColumnStart(lines[i], middle);
            if (right < lines[i].words.size()) {
                out.push_back(
                    PartOfLine(lines[i], right, lines[i].words.size(), lines[i].baseline + moved + shift));
            }
        }
        shift += std::max(0.0, out.back().baseline - shift - lines[end - 1].baseline);
        at = end;
    }
    return out;
}

std::vector<PdfLineMark> PdfPageLayout::MarkLines(const std::vector<PdfPageLine>& all)
{
    std::vector<PdfPageLine> lines;
    lines.reserve(all.size());
    double text_edge = 0;
    for (const PdfPageLine& line : all) {
        if (line.words.empty())
            continue;
        lines.push_back(WithoutMarginMarks(line));
        if (HasLetter(lines.back().Text()) && (text_edge == 0 || lines.back().Left() < text_edge))
            text_edge = lines.back().Left();
    }
    std::vector<PdfLineMark> marks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const PdfPageLine& line = lines[i];
        const bool alone = (i == 0 || !IsSameBlock(lines[i - 1], line)) &&
                           (i + 1 == lines.size() || !IsSameBlock(line, lines[i + 1]));
        const wxString text = line.Text();
        if (!alone || !HasLetter(text) || !IsCapitalsOutsideParentheses(text) || text.StartsWith("CONTINUED") ||
            text.StartsWith("(CONTINUED"))
            continue;
        const double width = line.CharacterWidth();
        if (IsCentredOnPage(line) && line.Left() > text_edge + 2 * width) {
            marks.push_back({PdfLineMark::kCentred, text});
        } else if (line.Left() >= kRightSide) {
            marks.push_back({PdfLineMark::kRightAligned, text});
        } else if (std::abs(line.Left() - text_edge) < width && CanBePlaceName(text) && i + 1 < lines.size() &&
                   std::abs(lines[i + 1].Left() - text_edge) < width &&
                   !IsCapitalsOutsideParentheses(lines[i + 1].Text())) {
            marks.push_back({PdfLineMark::kAtTextEdge, text});
        }
    }
    return marks;
}

bool PdfPageLayout::ReadTitlePage(PdfTitleFields& fields) const
{
    const std::vector<PdfPageLine> lines = SplitAtWideGaps(SortedLines());
    if (lines.empty() || lines.size() > kTitlePageLines)
        return false;
    const std::vector<bool> centred = CentredLines(lines);
    if (std::find(centred.begin(), centred.end(), true) == centred.end())
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxString text = lines[i].Text();
        if (StartsWithSceneIntro(text) || text.StartsWith("FADE IN") || StartsSpeech(lines, centred, i))
            return false;
        // Text at the left in the page's upper half: the opening action of
        // a script (a television act may open without heading or speech).
        if (!centred[i] && lines[i].Left() < kLeftSide && lines[i].baseline < kPageMiddle)
            return false;
        // Action wrapped over lines that start alike (a television
        // script's act may open without a heading or speech).
        if (i + 1 < lines.size() && text.length() >= kProseLineLength && IsSameBlock(lines[i], lines[i + 1]) &&
            std::abs(lines[i + 1].Left() - lines[i].Left()) < lines[i].CharacterWidth())
            return false;
    }
    // Blocks of lines close above each other, on one side of the page or
    // centred; the fields follow the order of their first lines.
    enum Side { kCentred, kLeft, kRight };
    std::vector<TitlePageBlock> blocks;
    const PdfPageLine* last[3] = {nullptr, nullptr, nullptr};
    size_t open[3] = {0, 0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        const Side side = centred[i] ? kCentred : lines[i].Left() < kLeftSide ? kLeft : kRight;
        const wxString text = lines[i].Text();
        if (last[side] != nullptr && IsSameBlock(*last[side], lines[i])) {
            blocks[open[side]].text += "\n" + text;
        } else {
            open[side] = blocks.size();
            blocks.push_back({text, side == kCentred});
        }
        last[side] = &lines[i];
    }
    fields = TitlePageFieldsOfBlocks(blocks);
    return true;
}
