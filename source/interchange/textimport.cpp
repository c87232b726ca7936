#include "interchange/textimport.h"

#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"

namespace {

// Both text importers finish alike: the first paragraph becomes Normal
// Text, the selection goes in at its start, and an empty first paragraph
// left in front of the pasted ones goes.
void PasteIntoNewScript(Screenplay& screenplay, Selection& selection, bool drop_empty_first)
{
    screenplay.root->style = *screenplay.styles[kNormalText];
    PasteAtScriptStart(screenplay, selection);
    Paragraph* first = screenplay.root;
    if (drop_empty_first && first->GetNext() != nullptr && first->GetText().empty()) {
        screenplay.SetRoot(first->GetNext());
        delete first;
        screenplay.root->RenumberFrom(0, true);
    }
}

}  // namespace

bool UnformattedTextImporter::Import()
{
    if (!ReadTextFile())
        return false;
    Selection selection(m_screenplay);
    selection.SetFromTextString(m_text);
    PasteIntoNewScript(*m_screenplay, selection, false);
    return true;
}

bool FormattedTextImporter::Import()
{
    if (!ReadTextFile())
        return false;
    return ImportFormattedText(m_text);
}

bool TextImporter::ImportFormattedText(const wxString& text)
{
    Selection selection(m_screenplay);
    selection.SetFromFormattedText(text);
    PasteIntoNewScript(*m_screenplay, selection, true);
    return true;
}
