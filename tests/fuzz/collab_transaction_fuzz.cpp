// Transactions of another participant of a shared session, as the session
// hands them to the applier: each a header line ("KIND/seq/sender/...")
// and the payload after it; transactions are separated by a zero byte and
// applied one after another to the same script, with a caret and a
// selection in it. A transaction that cannot be placed is skipped, as the
// session would resynchronise; the script must stay whole whatever comes.
#include "collab/transactionapply.h"
#include "fixtures/screenplay_builder.h"
#include "fuzz_support.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class QuietTarget : public ApplyTarget {
public:
    bool IsSyncing() const override { return false; }
    wxString GetEditorName(const wxString&) const override { return "Ann"; }
    wxString GetParticipantName(const wxString& id) const override { return id; }
    void ShowNotice(const wxString&, const wxString& text, const ScriptPosition&, bool) override
    {
        if (!text.utf8_str())
            std::abort();
    }
    void AddTypingLock(Paragraph* paragraph, const wxString&) override
    {
        if (paragraph != nullptr && !paragraph->IsInDocument())
            std::abort();
    }
    void RemoveTypingLocks(const wxString&) override {}
    void SetLockedByOther(bool) override {}
    void MarkEdited(Paragraph* paragraph, const wxString&) override
    {
        if (paragraph == nullptr || !paragraph->IsInDocument())
            std::abort();
    }
    void ForgetParagraphs(const std::vector<Paragraph*>& removed) override
    {
        for (const Paragraph* p : removed) {
            if (p == nullptr || p->IsInDocument())
                std::abort();
        }
    }
    void FreezeView() override { ++frozen; }
    void ThawView() override { --frozen; }
    void RepaintView() override {}
    void RelayoutAll() override {}
    void RefreshNavigation() override {}
    void RefreshListPanels() override {}
    void TitlePageClosed() override {}
    void MarkDocumentModified() override {}

    int frozen = 0;
};

// The chain is numbered in order and the view's positions lie on its text.
void CheckScript(Screenplay& screenplay, const QuietTarget& target)
{
    if (screenplay.root == nullptr || target.frozen != 0)
        std::abort();
    uint32_t index = 0;
    for (Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext()) {
        if (p->index != index++ || p->GetLeafCount() == 0)
            std::abort();
        for (const ParagraphMark& mark : p->Extras().marks) {
            if (mark.at < 0 || mark.at > p->GetLength())
                std::abort();
        }
    }
    const ScriptPosition& caret = screenplay.edit.caret;
    if (caret.paragraph != nullptr &&
        (!caret.paragraph->IsInDocument() || caret.offset < 0 || caret.offset > caret.paragraph->GetLength()))
        std::abort();
    CheckScriptText(screenplay);
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_transaction)
{
    FakeViewer viewer;
    auto screenplay = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                 {Element::Action, "Rain hammers the roof."},
                                 {Element::Character, "ANNA"},
                                 {Element::Dialogue, "We should go."}});
    Paragraph* second = screenplay->root->GetNext();
    second->SetMark(3, 1, "Bob");
    screenplay->edit.SetCaret(ScriptPosition(second, 6));
    screenplay->edit.SetSelection(ScriptRange(ScriptPosition(second, 2), ScriptPosition(second->GetNext(), 2)));
    QuietTarget target;
    TransactionApplier applier(*screenplay, target);
    const std::string input(reinterpret_cast<const char*>(data), size);
    bool applied = false;
    size_t from = 0;
    while (from <= input.size()) {
        size_t end = input.find('\0', from);
        if (end == std::string::npos)
            end = input.size();
        const wxString text = wxString::FromUTF8(input.data() + from, end - from);
        const wxString header = text.BeforeFirst('\n');
        const wxString payload = text.AfterFirst('\n');
        std::vector<wxString> fields;
        for (const wxString& field : wxSplit(header, '/', '\0'))
            fields.push_back(field);
        applied = applier.Apply(fields, payload) || applied;
        CheckScript(*screenplay, target);
        from = end + 1;
    }
    NoteFuzzInputRead(applied);
    return 0;
}
