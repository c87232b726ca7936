#include "collab/transactions.h"

#include "foundation/xmlwriter.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/titlepage.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

namespace {

// An offset of the paragraph in the units that travel.
int32_t WireOffset(const ScriptPosition& position)
{
    if (position.paragraph == nullptr)
        return position.offset;
    return ToUtf16Offset(position.paragraph->GetText(), position.offset);
}

int32_t IndexOf(const ScriptPosition& position)
{
    return position.paragraph != nullptr ? static_cast<int32_t>(position.paragraph->index) : 0;
}

}  // namespace

wxString EscapeMarkEditor(const wxString& name)
{
    wxString escaped = name;
    escaped.Replace(wxS("%"), wxS("%25"));
    escaped.Replace(wxS("/"), wxS("%2F"));
    return escaped;
}

wxString UnescapeMarkEditor(const wxString& field)
{
    wxString name = field;
    name.Replace(wxS("%2F"), wxS("/"));
    name.Replace(wxS("%25"), wxS("%"));
    return name;
}

TransactionSender::TransactionSender(Screenplay& screenplay, TransactionSink& sink)
    : m_screenplay(screenplay), m_sink(sink)
{
}

bool TransactionSender::MaySend() const
{
    return !IsMuted() && m_sink.MaySendTransactions();
}

void TransactionSender::SetMuted(bool muted)
{
    if (muted)
        ++m_mute_depth;
    else if (m_mute_depth > 0)
        --m_mute_depth;
}

// The range lies in the title page's chain. An undo may change the title
// page while the script is shown, so the chain decides, not what is shown.
bool InTitlePage(const Screenplay& screenplay, const ScriptRange& range)
{
    if (screenplay.title_page == nullptr)
        return false;
    const Paragraph* first = range.start.paragraph;
    if (first == nullptr)
        return screenplay.title_page->IsOpen();
    while (first->GetPrevious() != nullptr)
        first = first->GetPrevious();
    return first == screenplay.title_page->GetRoot();
}

wxString TransactionSender::FormatRange(const Screenplay& screenplay, const ScriptRange& range)
{
    const bool title_page = InTitlePage(screenplay, range);
    return wxString::Format(wxS("%d/%d/%d/%d/%d"), title_page ? 1 : 0, IndexOf(range.start), WireOffset(range.start),
                            IndexOf(range.end), WireOffset(range.end));
}

wxString TransactionSender::FormatMarks(const Paragraph& paragraph)
{
    const wxString text = paragraph.GetText();
    wxString marks;
    for (const ParagraphMark& mark : paragraph.Extras().marks) {
        if (!marks.empty())
            marks += wxS("/");
        marks += wxString::Format(wxS("%d/%u/"), ToUtf16Offset(text, mark.at), mark.revision) +
                 EscapeMarkEditor(mark.edited_by);
    }
    return marks;
}

void TransactionSender::SendRangeOnly(const char* kind, const ScriptRange& range)
{
    if (!MaySend())
        return;
    m_sink.SendTransaction(kind, FormatRange(m_screenplay, range), wxString(), PayloadFrames::None, true);
}

// A removal goes out as the text it takes: crossing changes are moved past
// the paragraph breaks it takes too.
void TransactionSender::SendDelete(const ScriptRange& range)
{
    bool past_the_end = false;
    const ScriptRange extent = m_screenplay.CutExtent(range, false, &past_the_end);
    if (!past_the_end) {
        SendRangeOnly(TransactionKind::kDelete, extent);
        return;
    }
    // The last paragraphs whole after an empty one: up to the start of a
    // paragraph after the last (from the empty one's end, a receiver would
    // take that one too).
    if (!MaySend())
        return;
    const wxString fields = wxString::Format(wxS("%d/%d/%d/%d/0"), InTitlePage(m_screenplay, extent) ? 1 : 0,
                                             IndexOf(extent.start), WireOffset(extent.start), IndexOf(extent.end) + 1);
    m_sink.SendTransaction(TransactionKind::kDelete, fields, wxString(), PayloadFrames::None, true);
}

// Receivers keep a paragraph whose text a removal takes unless the header
// names its break, so the range goes out as it is.
void TransactionSender::SendDeleteKeepingFirst(const ScriptRange& range)
{
    SendRangeOnly(TransactionKind::kDelete, range);
}

void TransactionSender::SendTypeDelete(const ScriptRange& range)
{
    SendRangeOnly(TransactionKind::kTypeDelete, m_screenplay.CutExtent(range, true));
}

void TransactionSender::SendSelection(const char* kind, const ScriptRange& range, Selection& selection)
{
    // The copy of an empty range holds a run that sets nothing; an empty
    // paragraph's own run keeps the format its next text takes, and is
    // saved with it.
    Paragraph* empty = range.start.paragraph;
    if (empty->GetLength() == 0 && !selection.paragraphs.empty() && selection.paragraphs[0]->GetLength() == 0) {
        TextLeaves own;
        own.Add(*empty->GetLeaf(0));
        selection.paragraphs[0]->SetLeaves(std::move(own));
    }
    m_sink.SendTransaction(kind, FormatRange(m_screenplay, range), selection.ToXMLString(false),
                           PayloadFrames::ZData, true);
}

void TransactionSender::SendInsert(const ScriptRange& range, bool whole)
{
    if (!MaySend() || range.start.paragraph == nullptr || range.end.paragraph == nullptr)
        return;
    Selection selection(&m_screenplay);
    selection.CopyFrom(range);
    const bool one_paragraph = range.start.paragraph == range.end.paragraph;
    const bool last_is_last = range.end.paragraph->GetNext() == nullptr;
    // Text put in up to the start of a later paragraph ends with a break:
    // that paragraph was there before (even when empty) and stays, the
    // empty last piece joins it.
    const bool ends_early =
        range.end.offset < range.end.paragraph->GetLength() || (!one_paragraph && range.end.offset == 0);
    if (whole || range.start.offset > 0 || (one_paragraph && (ends_early || last_is_last)))
        selection.leading = true;
    if (!one_paragraph && (ends_early || last_is_last))
        selection.trailing = true;
    // Every paragraph carries all marks of the paragraph it came from, so
    // that the receiver can give the joined paragraphs their marks whole.
    Paragraph* source = range.start.paragraph;
    for (Paragraph* copy : selection.paragraphs) {
        if (source == nullptr)
            break;
        copy->ReplaceMarks(source->Extras().marks);
        source = source->GetNext();
    }
    // Paragraphs put in whole, with their breaks, push the paragraph of the
    // place down: the text there now starts the paragraph after the last
    // one put in, and the header says so, for the changes that cross this
    // one to be moved past it.
    ScriptRange placed = range;
    if (!selection.leading && !selection.trailing)
        placed.end = ScriptPosition(range.end.paragraph->GetNext(), 0);
    SendSelection(TransactionKind::kInsert, placed, selection);
}

void TransactionSender::SendNewParagraph(const ScriptRange& range)
{
    if (!MaySend() || range.start.paragraph == nullptr || range.end.paragraph == nullptr)
        return;
    Selection selection(&m_screenplay);
    selection.CopyFrom(range);
    selection.trailing = true;
    // Enter in an empty paragraph makes the new one after it: the copy of
    // the empty paragraph merges into the receiver's, so that the new
    // paragraph keeps its own element.
    if (range.start.paragraph->GetLength() > 0 || range.end.paragraph->GetLength() == 0)
        selection.leading = true;
    SendSelection(TransactionKind::kInsert, range, selection);
}

void TransactionSender::SendModify(const ScriptRange& range)
{
    if (!MaySend() || range.start.paragraph == nullptr || range.end.paragraph == nullptr)
        return;
    Selection selection(&m_screenplay);
    selection.CopyFrom(range);
    // Exactly these two flags: the copy flags an empty range as a part of
    // its paragraph, but an empty paragraph changed whole (its element) must
    // travel whole, or the receiver keeps its old element.
    selection.leading = range.start.offset > 0;
    selection.trailing = range.end.offset < range.end.paragraph->GetLength();
    SendSelection(TransactionKind::kModify, range, selection);
}

void TransactionSender::SendPara(const Paragraph* paragraph)
{
    if (!MaySend() || paragraph == nullptr)
        return;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("para"));
    // Writing records the paragraph's images in the document's list and
    // puts its marks in order; the text stays as it is.
    const_cast<Paragraph*>(paragraph)->WriteXml(root);
    Paragraph* p = const_cast<Paragraph*>(paragraph);
    const ScriptRange whole(ScriptPosition(p, 0), ScriptPosition(p, p->GetLength()));
    m_sink.SendTransaction(TransactionKind::kPara, FormatRange(m_screenplay, whole), XmlDocumentText(root, 2),
                           PayloadFrames::ZData, true);
}

void TransactionSender::SendMarks(const ScriptRange& range)
{
    if (!MaySend() || range.start.paragraph == nullptr)
        return;
    m_sink.SendTransaction(TransactionKind::kMarks, FormatRange(m_screenplay, range),
                           FormatMarks(*range.start.paragraph), PayloadFrames::Data, true);
}

void TransactionSender::SendTyped(const ScriptRange& range)
{
    if (!MaySend() || range.start.paragraph == nullptr || range.start.paragraph != range.end.paragraph ||
        range.start.offset > range.end.offset || range.start.offset < 0)
        return;
    const wxString typed = range.start.paragraph->GetText().Mid(static_cast<size_t>(range.start.offset),
                                                                static_cast<size_t>(range.end.offset - range.start.offset));
    m_sink.SendTransaction(TransactionKind::kTyped, FormatRange(m_screenplay, range), typed, PayloadFrames::Data, true);
}

void TransactionSender::SendTyping(const ScriptPosition& position)
{
    if (!MaySend() || position.paragraph == nullptr)
        return;
    m_sink.SendTransaction(TransactionKind::kTyping, FormatRange(m_screenplay, ScriptRange(position)), wxString(),
                           PayloadFrames::None, false);
}

void TransactionSender::SendElement(const char* kind, const wxString& fields, const wxString& root_name)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, root_name);
    if (root_name == wxS("allsettings")) {
        m_screenplay.SaveSettings(AddXmlChild(root, wxS("settings")));
        m_screenplay.SaveViewSettings(AddXmlChild(root, wxS("settings_private")));
    } else if (root_name == wxS("spelling")) {
        m_screenplay.SaveSpelling(root);
    } else if (root_name == wxS("styles")) {
        m_screenplay.SaveStyles(root);
    } else {
        m_screenplay.SaveLists(root);
    }
    m_sink.SendTransaction(kind, fields, XmlDocumentText(root, 2), PayloadFrames::ZData, true);
}

void TransactionSender::SendSettings(const wxString& name)
{
    if (MaySend())
        SendElement(TransactionKind::kSettings, name, wxS("allsettings"));
}

void TransactionSender::SendStyles()
{
    if (MaySend())
        SendElement(TransactionKind::kStyles, wxString(), wxS("styles"));
}

void TransactionSender::SendLists(bool)
{
    if (MaySend())
        SendElement(TransactionKind::kLists, wxString(), wxS("lists"));
}

void TransactionSender::SendSpelling()
{
    if (MaySend())
        SendElement(TransactionKind::kSpelling, wxString(), wxS("spelling"));
}
