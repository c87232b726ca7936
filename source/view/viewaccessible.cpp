#include "view/viewaccessible.h"
#include "foundation/applog.h"

#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/selection.h"
#include "model/textleaf.h"
#include "view/scriptviewer.h"
#include "view/viewaccessible_atk.h"
#include "view/viewpositions.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/window.h>

#include <algorithm>

#define wxLOG_COMPONENT "source/accessible"

namespace {

bool UsableRange(const ScriptRange& range)
{
    return InScreenplay(range.start) && InScreenplay(range.end) && !PositionBefore(range.end, range.start);
}

bool SameRange(const ScriptRange& a, const ScriptRange& b)
{
    return a.start == b.start && a.end == b.end;
}

}  // namespace

WindowAccessible::WindowAccessible(wxWindow* window, Role role) : m_window(window), m_role(role) {}

WindowAccessible::~WindowAccessible()
{
    m_expose_timer.Stop();
}

void WindowAccessible::AttachToPlatform()
{
    m_platform = PlatformAccessible::Attach(this);
}

wxRect WindowAccessible::GetLocation() const
{
    return wxRect(m_window->ClientToScreen(wxPoint(0, 0)), m_window->GetSize());
}

bool WindowAccessible::HitTest(const wxPoint& screen) const
{
    return GetLocation().Contains(screen);
}

bool WindowAccessible::HasFocus() const
{
    return wxWindow::FindFocus() == m_window;
}

void WindowAccessible::CheckedChanged()
{
    if (m_platform)
        m_platform->CheckedChanged(IsChecked());
}

wxRect WindowAccessible::ClientToScreen(const wxRect& client) const
{
    return wxRect(m_window->ClientToScreen(client.GetPosition()), client.GetSize());
}

// The records of what is spoken are debug logging that a developer turns on
// for the component; they stay quiet otherwise.
ScriptViewerAccessible::ScriptViewerAccessible(ScriptViewer* view)
    : WindowAccessible(view, Role::Text), m_view(view)
{
    static const bool quiet = [] {
        wxLog::SetComponentLevel(wxLOG_COMPONENT, wxLOG_Info);
        return true;
    }();
    (void)quiet;
    AttachToPlatform();
}

wxString ScriptViewerAccessible::GetName()
{
    return _("Screenplay");
}

// An empty range says nothing: the selection's own text of it is a
// newline, which a screen reader would read out as "blank".
wxString ScriptViewerAccessible::RangeText(const ScriptRange& range) const
{
    if (!NonEmptyForwardRange(range))
        return wxString();
    Selection selection(&m_view->GetScreenplay());
    selection.CopyFrom(range);
    return selection.GetTextString(false);
}

wxString ScriptViewerAccessible::GetValue()
{
    wxLogDebug("ScriptViewerAccessible::GetValue()");
    const ScriptRange range = m_view->GetSelectionRange();
    const ScriptPosition pos = m_view->GetCaretPosition();
    int len = 0;
    wxString text;
    if (UsableRange(range)) {
        if (!SameRange(range, m_range)) {
            wxLogDebug("range.IsValid()");
            text = RangeText(range);
        }
    } else if (InScreenplay(pos)) {
        wxLogDebug("(pos.IsValid())");
        len = pos.paragraph->GetLength();
        const bool same_paragraph = pos.paragraph == m_pos.paragraph;
        if (pos == m_pos || (same_paragraph && len != m_len)) {
            wxLogDebug("pos.IsValid(): %d, pos!=m_pos: %d, len==m_len: %d", 1, pos != m_pos ? 1 : 0,
                       len == m_len ? 1 : 0);
        } else if (same_paragraph && std::abs(pos.offset - m_pos.offset) == 1) {
            wxLogDebug("(one character)");
            if (pos.offset < len)
                text = pos.paragraph->GetText()[static_cast<size_t>(pos.offset)];
        } else {
            wxLogDebug("(within a paragraph)");
            const ScriptRange word = m_view->GetWordRange(pos);
            if (pos != word.start && pos.offset < len)
                text << pos.paragraph->GetText()[static_cast<size_t>(pos.offset)] << _(" in word ");
            text += RangeText(word);
        }
    }
    m_pos = pos;
    m_len = len;
    m_range = range;
    wxLogDebug("ScriptViewerAccessible::GetValue: %s", TextLengthForLog(text));
    return text;
}

void ScriptViewerAccessible::Announce()
{
    m_announced = GetValue();
    ExposeLater(m_announced);
}

Paragraph* ScriptViewerAccessible::FirstParagraph() const
{
    return m_view->GetScreenplay().root;
}

// A position's offset counts the paragraphs before it with their newlines;
// an end offset one past the paragraph's length is its newline's end.
int ScriptViewerAccessible::OffsetOf(const ScriptPosition& position) const
{
    int offset = 0;
    for (const Paragraph* p = FirstParagraph(); p != nullptr; p = p->GetNext()) {
        const int len = p->GetLength();
        if (p == position.paragraph)
            return offset + std::clamp(position.offset, 0, len + 1);
        offset += len + 1;
    }
    return -1;
}

ScriptPosition ScriptViewerAccessible::PositionAt(int offset) const
{
    offset = std::max(offset, 0);
    Paragraph* p = FirstParagraph();
    while (p != nullptr) {
        const int len = p->GetLength();
        if (offset <= len || p->GetNext() == nullptr)
            return ScriptPosition(p, std::min(offset, len));
        offset -= len + 1;
        p = p->GetNext();
    }
    return ScriptPosition();
}

int ScriptViewerAccessible::GetCharacterCount() const
{
    int count = 0;
    for (const Paragraph* p = FirstParagraph(); p != nullptr; p = p->GetNext())
        count += p->GetLength() + (p->GetNext() != nullptr ? 1 : 0);
    return count;
}

wxString ScriptViewerAccessible::GetText(int start, int end) const
{
    const int count = GetCharacterCount();
    if (end < 0 || end > count)
        end = count;
    start = std::clamp(start, 0, end);
    wxString text;
    int base = 0;
    for (const Paragraph* p = FirstParagraph(); p != nullptr && base < end; p = p->GetNext()) {
        wxString piece = p->GetText();
        if (p->GetNext() != nullptr)
            piece += '\n';
        const int piece_end = base + static_cast<int>(piece.length());
        if (piece_end > start) {
            const int from = std::max(start, base) - base;
            const int to = std::min(end, piece_end) - base;
            text += piece.Mid(static_cast<size_t>(from), static_cast<size_t>(to - from));
        }
        base = piece_end;
    }
    return text;
}

int ScriptViewerAccessible::GetCaretOffset() const
{
    const ScriptPosition caret = m_view->GetCaretPosition();
    return InScreenplay(caret) ? OffsetOf(caret) : -1;
}

bool ScriptViewerAccessible::GetSelectionOffsets(int* start, int* end) const
{
    const ScriptRange range = m_view->GetSelectionRange();
    if (!NonEmptyForwardRange(range))
        return false;
    *start = OffsetOf(range.start);
    *end = std::min(OffsetOf(range.end), GetCharacterCount());
    return *start >= 0 && *start < *end;
}

void ScriptViewerAccessible::GetUnitAt(int offset, TextUnit unit, int* start, int* end) const
{
    const int count = GetCharacterCount();
    offset = std::clamp(offset, 0, count);
    const ScriptPosition pos = PositionAt(offset);
    *start = offset;
    *end = offset;
    if (pos.paragraph == nullptr)
        return;
    switch (unit) {
    case TextUnit::Character:
        *end = std::min(offset + 1, count);
        break;
    case TextUnit::Word: {
        const ScriptRange word = m_view->GetWordRange(pos);
        if (ValidForwardRange(word)) {
            *start = OffsetOf(word.start);
            *end = OffsetOf(word.end);
        }
        break;
    }
    case TextUnit::Line: {
        const ScriptRange line = m_view->GetLineRange(pos);
        if (ValidForwardRange(line) && line.start.paragraph == pos.paragraph) {
            *start = OffsetOf(line.start);
            *end = OffsetOf(line.end);
            if (line.end.offset >= pos.paragraph->GetLength())
                *end = std::min(*end + 1, count);
            break;
        }
        [[fallthrough]];
    }
    case TextUnit::Paragraph:
        *start = offset - pos.offset;
        *end = std::min(*start + pos.paragraph->GetLength() + 1, count);
        break;
    }
}

bool ScriptViewerAccessible::GetCharacterExtents(int offset, wxRect* screen) const
{
    if (offset < 0 || offset > GetCharacterCount())
        return false;
    const wxRect client = m_view->GetCharacterRect(PositionAt(offset));
    if (client.IsEmpty())
        return false;
    *screen = ClientToScreen(client);
    return true;
}

namespace {

wxString JustificationName(int32_t align)
{
    switch (align) {
    case kAlignCentre:
        return "center";
    case kAlignRight:
        return "right";
    case kAlignJustify:
        return "fill";
    default:
        return "left";
    }
}

}  // namespace

ScriptViewerAccessible::Attributes ScriptViewerAccessible::GetRunAttributes(int offset, int* start, int* end) const
{
    const int count = GetCharacterCount();
    offset = std::clamp(offset, 0, count);
    const ScriptPosition pos = PositionAt(offset);
    *start = *end = offset;
    const Paragraph* p = pos.paragraph;
    if (p == nullptr || p->GetLeafCount() == 0)
        return {};
    LeafIndex leaf = p->GetLeafIndex(pos.offset);
    // An empty run holds no character: the one after it does.
    while (leaf.index + 1 < p->GetLeafCount() && p->GetLeaf(leaf.index)->GetLength() == 0)
        ++leaf.index;
    const TextLeaf& run = *p->GetLeaf(leaf.index);
    const int paragraph_start = offset - pos.offset;
    *start = paragraph_start + leaf.start;
    *end = *start + run.GetLength();
    if (leaf.index + 1 == p->GetLeafCount())
        *end = std::min(paragraph_start + p->GetLength() + 1, count);
    ScriptStyle element;
    p->style->Merge(element, *p->style->GetBaseStyle());
    ScriptStyle format;
    run.format->Merge(format, element);
    return {
        {"family-name", wxString(format.font)},
        {"size", wxString::Format("%d", static_cast<int>(format.size))},
        {"weight", wxString::Format("%d", static_cast<int>(format.weight))},
        {"style", format.slant == kSlantItalic ? "italic" : "normal"},
        {"underline", format.underline != 0 ? "single" : "none"},
        {"strikethrough", (format.effects & kEffectStrikethrough) != 0 ? "true" : "false"},
        {"justification", JustificationName(element.align)},
    };
}

void ScriptViewerAccessible::SignalChanges(PlatformAccessible& platform)
{
    const int caret = GetCaretOffset();
    int start = -1;
    int end = -1;
    if (!GetSelectionOffsets(&start, &end))
        start = end = -1;
    if (caret >= 0 && caret != m_signalled_caret)
        platform.CaretMoved(caret);
    if (start != m_signalled_start || end != m_signalled_end)
        platform.TextSelectionChanged();
    m_signalled_caret = caret;
    m_signalled_start = start;
    m_signalled_end = end;
}

void WindowAccessible::ExposeLater(const wxString& value)
{
    if (!value.empty())
        m_pending = value;
    if (!m_expose_timer.IsRunning())
        m_expose_timer.StartOnce(kExposeDelayMs);
}

wxString WindowAccessible::GetPlatformDescription() const
{
    return m_platform ? m_platform->GetDescription() : wxString();
}

// The spoken value becomes the platform object's description, and the
// changes are signalled, so that a screen reader that follows the window
// reads them out.
void WindowAccessible::ExposeToPlatform()
{
    if (!m_platform)
        return;
    if (!m_pending.empty())
        m_platform->SetDescription(m_pending);
    m_pending.clear();
    SignalChanges(*m_platform);
    if (m_watches_parts)
        SignalPartChanges(*m_platform);
}

void WindowAccessible::PartsMayHaveChanged()
{
    if (!m_watches_parts) {
        // What a reader finds at first is what it reads: only later
        // changes are signalled.
        m_watches_parts = true;
        for (int i = 0, count = GetPartCount(); i < count; ++i) {
            Part part;
            if (GetPart(i, &part))
                m_signalled_parts.push_back({part.kind, part.name, part.enabled, part.checked});
        }
    }
    ExposeLater(wxString());
}

void WindowAccessible::SignalPartChanges(PlatformAccessible& platform)
{
    std::vector<SignalledPart> now;
    for (int i = 0, count = GetPartCount(); i < count; ++i) {
        Part part;
        if (GetPart(i, &part))
            now.push_back({part.kind, part.name, part.enabled, part.checked});
    }
    const int before = static_cast<int>(m_signalled_parts.size());
    const int after = static_cast<int>(now.size());
    for (int i = before - 1; i >= after; --i)
        platform.PartRemoved(i);
    for (int i = 0; i < std::min(before, after); ++i) {
        const SignalledPart& was = m_signalled_parts[static_cast<size_t>(i)];
        const SignalledPart& is = now[static_cast<size_t>(i)];
        if (was.kind != is.kind || was.name != is.name)
            platform.PartRenamed(i);
        if (was.enabled != is.enabled)
            platform.PartEnabledChanged(i, is.enabled);
        if (was.checked != is.checked)
            platform.PartCheckedChanged(i, is.checked);
    }
    for (int i = before; i < after; ++i)
        platform.PartAdded(i);
    m_signalled_parts = std::move(now);
}

NavigatorControlAccessible::NavigatorControlAccessible(wxWindow* window, const NavigatorAccessibleRows* rows)
    : WindowAccessible(window, Role::List), m_rows(rows)
{
    AttachToPlatform();
}

wxString NavigatorControlAccessible::GetName()
{
    return _("Navigator");
}

wxString NavigatorControlAccessible::GetValue()
{
    wxLogDebug("NavigatorControlAccessible::GetValue()");
    const int row = m_rows->GetCurrentRow();
    wxString text;
    if (row >= 0 && row < m_rows->GetRowCount() && row != m_lastrow) {
        if (const Paragraph* p = m_rows->GetRowParagraph(row))
            text = p->GetText();
    }
    m_lastrow = row;
    wxLogDebug("NavigatorControlAccessible::GetValue: %s", TextLengthForLog(text));
    return text;
}

void NavigatorControlAccessible::Announce(bool forget)
{
    if (forget) {
        m_lastrow = -1;
        m_signalled_row = -1;
    }
    ExposeLater(GetValue());
}

wxString NavigatorControlAccessible::GetRowText(int row) const
{
    if (row < 0 || row >= m_rows->GetRowCount())
        return wxString();
    const Paragraph* p = m_rows->GetRowParagraph(row);
    return p != nullptr ? p->GetText() : wxString();
}

bool NavigatorControlAccessible::GetPart(int index, Part* part) const
{
    if (index < 0 || index >= m_rows->GetRowCount())
        return false;
    part->kind = Part::Kind::Item;
    part->name = GetRowText(index);
    part->description = m_rows->GetRowDescription(index);
    part->rect = m_rows->GetRowRect(index);
    part->selected = m_rows->IsRowSelected(index);
    part->focused = index == m_rows->GetCurrentRow() && HasFocus();
    return true;
}

bool NavigatorControlAccessible::IsRowSelected(int row) const
{
    return row >= 0 && row < m_rows->GetRowCount() && m_rows->IsRowSelected(row);
}

std::vector<int> NavigatorControlAccessible::GetSelectedRows() const
{
    std::vector<int> rows;
    const int count = m_rows->GetRowCount();
    for (int row = 0; row < count; ++row) {
        if (m_rows->IsRowSelected(row))
            rows.push_back(row);
    }
    return rows;
}

void NavigatorControlAccessible::SignalChanges(PlatformAccessible& platform)
{
    const int row = m_rows->GetCurrentRow();
    if (row != m_signalled_row)
        platform.CurrentRowChanged(row >= 0 && row < m_rows->GetRowCount() ? row : -1);
    m_signalled_row = row;
}
