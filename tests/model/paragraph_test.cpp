#include "model/paragraph.h"

#include "model/spellthread.h"
#include "foundation/applog.h"
#include "prefs/prefs.h"
#include "harness/wx_test_environment.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

// A detached chain of paragraphs without an owner, deleted at the end.
class Chain {
public:
    explicit Chain(size_t count)
    {
        Paragraph* last = nullptr;
        for (size_t i = 0; i < count; ++i) {
            last = new Paragraph(nullptr, last);
            if (m_head == nullptr)
                m_head = last;
        }
    }
    ~Chain() { Paragraph::DeleteAllParagraphs(&m_head); }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    Paragraph* head() const { return m_head; }
    Paragraph* at(size_t n) const
    {
        Paragraph* p = m_head;
        while (n-- > 0)
            p = p->GetNext();
        return p;
    }
    Paragraph*& head_ref() { return m_head; }

private:
    Paragraph* m_head = nullptr;
};

// The indices along a chain, after checking its links both ways.
std::vector<uint32_t> Indices(const Paragraph* first)
{
    std::vector<uint32_t> indices;
    const Paragraph* before = nullptr;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        EXPECT_EQ(p->GetPrevious(), before);
        indices.push_back(p->index);
        before = p;
    }
    return indices;
}

using Numbers = std::vector<uint32_t>;

// A screenplay whose chain holds `count` paragraphs in all.
class OwnedChainTest : public ::testing::Test {
protected:
    void Grow(size_t count)
    {
        Paragraph* last = GetLastInChain(m_screenplay.root);
        for (size_t i = 1; i < count; ++i)
            last = new Paragraph(&m_screenplay, last);
    }
    Paragraph* At(size_t n) const
    {
        Paragraph* p = m_screenplay.root;
        while (n-- > 0)
            p = p->GetNext();
        return p;
    }

    Screenplay m_screenplay{nullptr};
};

TEST(ParagraphChain, CreatingAfterAParagraphRenumbers)
{
    Chain chain(3);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2}));
    auto* last = new Paragraph(nullptr, chain.at(2));
    EXPECT_EQ(last->index, 3u);
    auto* second = new Paragraph(nullptr, chain.head());
    EXPECT_EQ(second->index, 1u);
    EXPECT_EQ(chain.at(1), second);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3, 4}));
}

TEST(ParagraphChain, ANewParagraphHasOneEmptyRunAndTheElementOfNormalText)
{
    Screenplay screenplay(nullptr);
    Paragraph p(&screenplay, nullptr);
    ASSERT_EQ(p.GetLeafCount(), 1u);
    EXPECT_TRUE(p.GetText().empty());
    EXPECT_EQ(p.Extras().synopsis_color, wxColour(0x40, 0xA0, 0xFF));
    EXPECT_EQ(p.style->owner, &screenplay);
    EXPECT_EQ(p.style->basestyle, "Normal Text");
    EXPECT_EQ(p.style->GetBaseStyle(), screenplay.styles[kNormalText]);
    EXPECT_EQ(p.style->set_mask, 0u);
    EXPECT_EQ(p.index, 0u);
    EXPECT_EQ(p.GetNext(), nullptr);

    // A paragraph made after another takes that one's owner.
    Chain detached(1);
    auto* joined = new Paragraph(&screenplay, detached.head());
    EXPECT_EQ(joined->owner, nullptr);
}

TEST(ParagraphStyles, EqualStylesShareOneRecordAndAChangeStaysWithItsParagraph)
{
    Screenplay screenplay(nullptr);
    Paragraph first(&screenplay, nullptr);
    auto* second = new Paragraph(&screenplay, &first);
    auto* third = new Paragraph(&screenplay, second);
    for (Paragraph* p : {&first, second, third})
        p->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*screenplay.styles[kAction]); });
    EXPECT_TRUE(first.style.IsSameRecord(second->style));
    EXPECT_TRUE(first.style.IsSameRecord(third->style));

    second->style.Change([](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    EXPECT_EQ(second->style->align, kAlignCentre);
    EXPECT_FALSE(first.style->IsSet(kStyleAlign));
    EXPECT_FALSE(third->style->IsSet(kStyleAlign));
    EXPECT_TRUE(first.style.IsSameRecord(third->style));

    // Setting it back finds the shared record again.
    second->style.Change([](ScriptStyle& changed) { changed.set_mask &= ~static_cast<uint32_t>(kStyleAlign); });
    second->style.Change([](ScriptStyle& changed) { changed.align = kAlignLeft; });
    EXPECT_TRUE(second->style.IsSameRecord(first.style));

    // A paragraph that moves to another screenplay takes it as the owner
    // of its style; the paragraphs left behind keep theirs.
    Screenplay other(nullptr);
    Paragraph there(&other, nullptr);
    third->Unlink();
    there.InsertAfter(third);
    EXPECT_EQ(third->style->owner, &other);
    EXPECT_EQ(first.style->owner, &screenplay);
    EXPECT_EQ(third->style->basestyle, "Action");
}

TEST(ParagraphStyles, ANewParagraphFollowsItsOwnerTheFirstStylesNameAndTheDefaultFace)
{
    Screenplay screenplay(nullptr);
    Screenplay other(nullptr);
    const wxString face = GetPrefs().GetString("Default font");
    Paragraph here(&screenplay, nullptr);
    Paragraph elsewhere(&other, nullptr);
    EXPECT_EQ(here.style->owner, &screenplay);
    EXPECT_EQ(elsewhere.style->owner, &other);

    screenplay.styles[kNormalText]->name = "Plain";
    Paragraph renamed(&screenplay, nullptr);
    EXPECT_EQ(renamed.style->basestyle, "Plain");
    EXPECT_EQ(here.style->basestyle, "Normal Text");

    GetPrefs().SetString("Default font", "Other Mono");
    ResetDefaultScriptStyle();
    Paragraph other_face(&screenplay, nullptr);
    EXPECT_EQ(other_face.style->font, "Other Mono");
    EXPECT_EQ(renamed.style->font, face);

    GetPrefs().SetString("Default font", face);
    ResetDefaultScriptStyle();
    Paragraph restored(&screenplay, nullptr);
    EXPECT_EQ(restored.style->font, face);
    EXPECT_TRUE(restored.style.IsSameRecord(renamed.style));
}

TEST(ParagraphChain, InsertAfterAndInsertBefore)
{
    Chain chain(3);
    auto* after = chain.head()->InsertAfter(new Paragraph(nullptr, nullptr));
    EXPECT_EQ(chain.at(1), after);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3}));
    auto* before = chain.at(3)->InsertBefore(new Paragraph(nullptr, nullptr));
    EXPECT_EQ(chain.at(3), before);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3, 4}));
    EXPECT_EQ(chain.head()->InsertAfter(nullptr), nullptr);
    EXPECT_EQ(chain.head()->InsertBefore(nullptr), nullptr);
}

TEST(ParagraphChain, ANewcomerHoldingTheNextNumberStillRenumbersTheRest)
{
    Chain chain(3);
    auto* copy = new Paragraph(nullptr, nullptr);
    copy->index = 2;  // as a detached copy of the third paragraph holds
    chain.at(1)->InsertAfter(copy);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3}));
}

TEST(ParagraphChain, UnlinkLeavesRenumberingToTheCaller)
{
    Chain chain(4);
    Paragraph* second = chain.at(1);
    second->Unlink();
    EXPECT_EQ(second->GetNext(), nullptr);
    EXPECT_EQ(second->GetPrevious(), nullptr);
    EXPECT_EQ(second->index, 0u);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 2, 3}));
    chain.head()->RenumberFrom(0, false);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2}));
    delete second;
}

TEST(ParagraphChain, RenumberingStopsWhereTheChainIsInOrderUnlessAskedForAll)
{
    Chain chain(4);
    chain.at(3)->index = 9;
    chain.head()->RenumberFrom(0, false);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 9}));
    chain.head()->RenumberFrom(0, true);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3}));
    // The first paragraph of a chain is always 0.
    chain.head()->RenumberFrom(5, true);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2, 3}));
    chain.at(1)->RenumberFrom(5, false);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 5, 6, 7}));
}

TEST(ParagraphChain, DestroyingAParagraphRenumbersTheRest)
{
    Chain chain(4);
    delete chain.at(1);
    EXPECT_EQ(Indices(chain.head()), (Numbers{0, 1, 2}));
}

TEST(ParagraphChain, LongChainsAreDeletedWithoutRecursion)
{
    Chain chain(100000);
    EXPECT_EQ(GetLastInChain(chain.head())->index, 99999u);
    EXPECT_EQ(FindParagraphByIndex(chain.head(), 54321)->index, 54321u);
    EXPECT_EQ(FindParagraphByIndex(chain.head(), 100000), nullptr);
    Paragraph::DeleteAllParagraphs(&chain.head_ref());
    EXPECT_EQ(chain.head(), nullptr);
    Paragraph::DeleteAllParagraphs(&chain.head_ref());
}

TEST(ParagraphChain, AScreenplayWithALongChainIsDestroyed)
{
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    screenplay->bulk_loading = true;
    Paragraph* last = screenplay->root;
    for (int i = 0; i < 100000; ++i)
        last = new Paragraph(screenplay.get(), last);
    screenplay->bulk_loading = false;
    screenplay->root->RenumberFrom(0, true);
    EXPECT_EQ(last->index, 100000u);
    screenplay.reset();
}

TEST_F(OwnedChainTest, DestroyingTheRootMakesTheNextParagraphTheRoot)
{
    Grow(3);
    Paragraph* second = At(1);
    delete m_screenplay.root;
    EXPECT_EQ(m_screenplay.root, second);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0, 1}));
}

TEST_F(OwnedChainTest, InsertingBeforeTheRootMakesANewRoot)
{
    Grow(2);
    Paragraph* old_root = m_screenplay.root;
    auto* p = old_root->InsertBefore(new Paragraph(nullptr, nullptr));
    EXPECT_EQ(m_screenplay.root, p);
    EXPECT_EQ(p->owner, &m_screenplay);
    EXPECT_EQ(p->style->owner, &m_screenplay);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0, 1, 2}));
}

TEST_F(OwnedChainTest, UnlinkingTheRootMovesTheRootOn)
{
    Grow(2);
    Paragraph* old_root = m_screenplay.root;
    old_root->Unlink();
    EXPECT_EQ(m_screenplay.root, At(0));
    EXPECT_NE(m_screenplay.root, old_root);
    EXPECT_FALSE(old_root->IsInDocument());
    delete old_root;
}

TEST_F(OwnedChainTest, BulkLoadingHoldsRenumberingBack)
{
    m_screenplay.bulk_loading = true;
    Grow(3);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0, 0, 0}));
    At(1)->RenumberFrom(0, true);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0, 0, 0}));
    m_screenplay.bulk_loading = false;
    m_screenplay.root->RenumberFrom(0, true);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0, 1, 2}));
}

TEST_F(OwnedChainTest, IsInDocumentOnlyForTheCurrentChain)
{
    Grow(3);
    EXPECT_TRUE(At(2)->IsInDocument());
    Paragraph detached(&m_screenplay, nullptr);
    EXPECT_FALSE(detached.IsInDocument());
    Chain ownerless(1);
    EXPECT_FALSE(ownerless.head()->IsInDocument());
}

// Whether a paragraph is in the document is remembered between questions:
// every change of a link or of the root must still show at once.
TEST_F(OwnedChainTest, IsInDocumentFollowsEveryChangeOfTheChain)
{
    Grow(5);
    const auto in_document = [this] {
        Numbers in;
        for (size_t n = 0; n < 5; ++n)
            in.push_back(At(n)->IsInDocument() ? 1u : 0u);
        return in;
    };
    EXPECT_EQ(in_document(), (Numbers{1, 1, 1, 1, 1}));
    Paragraph* middle = At(2);
    middle->Unlink();
    EXPECT_FALSE(middle->IsInDocument());
    EXPECT_TRUE(At(3)->IsInDocument());
    At(1)->InsertAfter(middle);
    EXPECT_TRUE(middle->IsInDocument());

    // A part of the chain swapped for a detached one, and back.
    Paragraph* second = At(1);
    Paragraph* third = At(2);
    Chain other(2);
    Paragraph* other_first = other.head();
    Paragraph* other_last = other.at(1);
    for (Paragraph* p = other_first; p != nullptr; p = p->GetNext())
        p->owner = &m_screenplay;
    EXPECT_FALSE(other_last->IsInDocument());
    Paragraph::ReplaceChainPart(second, third, other_first, other_last);
    EXPECT_TRUE(other_last->IsInDocument());
    EXPECT_FALSE(third->IsInDocument());
    EXPECT_FALSE(second->IsInDocument());
    Paragraph::ReplaceChainPart(other_first, other_last, second, third);
    EXPECT_TRUE(third->IsInDocument());
    EXPECT_FALSE(other_last->IsInDocument());
    EXPECT_EQ(in_document(), (Numbers{1, 1, 1, 1, 1}));

    // The root moved to another chain and back, with no link changed.
    Paragraph* const root = m_screenplay.root;
    Paragraph* const last = At(4);
    m_screenplay.SetRoot(other_first);
    EXPECT_FALSE(last->IsInDocument());
    EXPECT_TRUE(other_last->IsInDocument());
    m_screenplay.SetRoot(root);
    EXPECT_TRUE(last->IsInDocument());
    EXPECT_FALSE(other_last->IsInDocument());
    for (Paragraph* p = other_first; p != nullptr; p = p->GetNext())
        p->owner = nullptr;
}

TEST_F(OwnedChainTest, DestroyingTheSpellingCursorMovesTheCheckOn)
{
    Grow(4);
    m_screenplay.spelling_thread->MarkDirty(At(1), false);
    Paragraph* const after = At(2);
    delete At(1);
    EXPECT_EQ(m_screenplay.spelling_thread->GetNextParagraph(), after);
    // The last paragraph sends the check back to the start.
    m_screenplay.spelling_thread->MarkDirty(At(2), false);
    delete At(2);
    EXPECT_EQ(m_screenplay.spelling_thread->GetNextParagraph(), m_screenplay.root);

    // Paragraphs outlive the checker while the screenplay is torn down.
    m_screenplay.spelling_thread->MarkDirty(At(1), false);
    m_screenplay.spelling_thread.reset();
    delete At(1);
    EXPECT_EQ(Indices(m_screenplay.root), (Numbers{0}));
}

TEST_F(OwnedChainTest, ThePlaceholderOfAnOmittedSceneTakesNoPageSpace)
{
    Grow(2);
    m_screenplay.styles[kSceneHeading]->omitted_text = "OMITTED";
    Paragraph* placeholder = At(0);
    Paragraph* next = At(1);
    placeholder->GetLeaf(0)->text = "OMITTED";
    placeholder->page_fraction = 0.25;
    placeholder->EditNested().omitted = new Paragraph(&m_screenplay, nullptr);
    next->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*m_screenplay.styles[kSceneHeading]); });
    EXPECT_EQ(placeholder->GetPageFraction(), 0.0);

    next->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*m_screenplay.styles[kAction]); });
    EXPECT_EQ(placeholder->GetPageFraction(), 0.25);
    next->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*m_screenplay.styles[kSceneHeading]); });
    placeholder->GetLeaf(0)->text = "Something else";
    EXPECT_EQ(placeholder->GetPageFraction(), 0.25);
    placeholder->AddPageFraction(0.5);
    placeholder->SubtractPageFraction(0.25);
    EXPECT_EQ(placeholder->GetPageFraction(), 0.5);
}

// The log with paragraph life switched on, for the test's duration.
class ParagraphLifeLog {
public:
    ParagraphLifeLog()
    {
        m_log.AddToMask(kLogParagraphs);
        gApplicationLog = &m_log;
    }
    ~ParagraphLifeLog() { gApplicationLog = nullptr; }
    const wxString& GetPath() const { return m_log.GetPath(); }

private:
    ScopedEnv m_data_home{"XDG_DATA_HOME", MakeTestFolder()};
    ApplicationLog m_log;
};

TEST_F(OwnedChainTest, ParagraphLifeIsRegisteredAndLoggedWhenAsked)
{
    auto* quiet = new Paragraph(&m_screenplay, m_screenplay.root);
    EXPECT_TRUE(m_screenplay.live_paragraphs.empty());
    std::string text;
    {
        ParagraphLifeLog log;
        auto* p = new Paragraph(&m_screenplay, m_screenplay.root);
        auto* q = new Paragraph(&m_screenplay, nullptr);
        EXPECT_EQ(m_screenplay.live_paragraphs, (std::vector<Paragraph*>{p, q}));
        delete q;
        delete quiet;
        EXPECT_EQ(m_screenplay.live_paragraphs, (std::vector<Paragraph*>{p}));
        text = ReadFileBytes(log.GetPath());
        EXPECT_NE(text.find(wxString::Format("Paragraph::Paragraph(): %p (previous = %p)",
                                             static_cast<void*>(p),
                                             static_cast<void*>(m_screenplay.root))
                                .ToStdString()),
                  std::string::npos);
        EXPECT_NE(text.find(wxString::Format("Paragraph::~Paragraph(): %p", static_cast<void*>(q))
                                .ToStdString()),
                  std::string::npos);
    }
    // Registered while the log asked for it, gone when the log no longer
    // does: it still leaves the registry.
    delete At(1);
    EXPECT_TRUE(m_screenplay.live_paragraphs.empty());
}

TEST(ParagraphChain, BookmarksFindTitlePageFields)
{
    Chain chain(3);
    chain.at(1)->SetBookmark("Title");
    chain.at(1)->GetLeaf(0)->text = "Old";
    chain.at(1)->AppendLeaf(TextLeaf(" title", ScriptStyle()));
    chain.at(2)->SetBookmark("Author");
    EXPECT_EQ(FindParagraphByBookmark("Author", chain.head()), chain.at(2));
    EXPECT_EQ(FindParagraphByBookmark("author", chain.head()), nullptr);
    EXPECT_EQ(GetBookmarkText("Title", chain.head()), "Old title");
    EXPECT_TRUE(GetBookmarkText("Nothing", chain.head()).empty());

    chain.at(1)->GetLeaf(0)->EditFormat().SetRevision(2);
    SetBookmarkText("New", "Title", chain.head());
    ASSERT_EQ(chain.at(1)->GetLeafCount(), 1u);
    EXPECT_EQ(chain.at(1)->GetText(), "New");
    EXPECT_EQ(chain.at(1)->GetLeaf(0)->format->revision, 2u);
    SetBookmarkText("Lost", "Nothing", chain.head());
    EXPECT_EQ(GetLastInChain(chain.at(1)), chain.at(2));
    EXPECT_EQ(GetLastInChain(nullptr), nullptr);
}

// A paragraph with nested chains: an omitted scene of two paragraphs, two
// scene versions and two alternates.
void GiveNestedChains(Paragraph& p)
{
    p.EditNested().omitted = new Paragraph(p.owner, nullptr);
    p.Nested().omitted->GetLeaf(0)->text = "omitted one";
    new Paragraph(p.owner, p.Nested().omitted);
    p.Nested().omitted->GetNext()->GetLeaf(0)->text = "omitted two";
    for (const char* label : {"first", "second"}) {
        auto* version = new Paragraph(p.owner, nullptr);
        version->GetLeaf(0)->text = label;
        version->EditNested().omitted = new Paragraph(p.owner, nullptr);
        p.EditNested().scene_versions.push_back(version);
        p.EditNested().scene_version_labels.Add(label);
    }
    for (const char* text : {"alt a", "alt b"}) {
        auto* alt = new Paragraph(p.owner, nullptr);
        alt->GetLeaf(0)->text = text;
        p.EditNested().alts.push_back(alt);
    }
    p.EditNested().current_alt = 1;
}

TEST(ParagraphCopy, AssignmentCopiesContentNotPlace)
{
    Chain source(3);
    Paragraph& from = *source.at(2);
    from.GetLeaf(0)->text = "text";
    from.style.Change([&](ScriptStyle& changed) { changed.SetRevision(2); });
    from.SetMark(1, 3, "Ann");
    from.SetEditedBy("Ann");
    from.SetSynopsis("syn");
    from.has_synopsis = true;
    from.page_fraction = 0.5;
    from.EditExtras().misspellings.push_back({0, 3});
    from.dual_column = 2;
    GiveNestedChains(from);

    Chain target(2);
    Paragraph& to = *target.at(1);
    GiveNestedChains(to);
    to = from;
    EXPECT_EQ(to.index, 1u);  // a linked paragraph keeps its place
    EXPECT_EQ(to.GetPrevious(), target.head());
    EXPECT_EQ(to.GetText(), "text");
    EXPECT_EQ(to.style->revision, 2u);
    EXPECT_EQ(to.GetMarkAt(1).revision, 3u);
    EXPECT_EQ(to.Extras().edited_by, "Ann");
    EXPECT_EQ(to.Extras().synopsis, "syn");
    EXPECT_TRUE(to.has_synopsis);
    EXPECT_EQ(to.page_fraction, 0.5);
    ASSERT_EQ(to.Extras().misspellings.size(), 1u);
    EXPECT_EQ(to.dual_column, 2);
    EXPECT_EQ(to.Nested().omitted, nullptr);
    EXPECT_TRUE(to.Nested().scene_versions.empty());
    EXPECT_TRUE(to.Nested().scene_version_labels.empty());
    EXPECT_TRUE(to.Nested().alts.empty());
    EXPECT_EQ(to.Nested().current_alt, 0);
    EXPECT_NE(to.GetLeaf(0), from.GetLeaf(0));

    Paragraph detached(nullptr, nullptr);
    detached = from;
    EXPECT_EQ(detached.index, 2u);
}

TEST(ParagraphCopy, TheStyleKeepsTheParagraphsOwner)
{
    Screenplay screenplay(nullptr);
    Chain ownerless(1);
    Paragraph owned(&screenplay, nullptr);
    owned = *ownerless.head();
    EXPECT_EQ(owned.style->owner, &screenplay);
    EXPECT_EQ(owned.owner, &screenplay);
}

TEST(ParagraphCopy, NestedChainsAreCopiedDeeply)
{
    Chain source(1);
    GiveNestedChains(*source.head());
    Chain target(1);
    Paragraph& to = *target.head();
    to = *source.head();
    to.CopyNestedChains(*source.head());

    ASSERT_NE(to.Nested().omitted, nullptr);
    EXPECT_EQ(to.Nested().omitted->GetText(), "omitted one");
    EXPECT_EQ(to.Nested().omitted->GetNext()->GetText(), "omitted two");
    EXPECT_EQ(Indices(to.Nested().omitted), (Numbers{0, 1}));
    ASSERT_EQ(to.Nested().scene_versions.size(), 2u);
    EXPECT_EQ(to.Nested().scene_versions[1]->GetText(), "second");
    EXPECT_NE(to.Nested().scene_versions[1]->Nested().omitted, nullptr);
    EXPECT_EQ(to.Nested().scene_version_labels, source.head()->Nested().scene_version_labels);
    ASSERT_EQ(to.Nested().alts.size(), 2u);
    EXPECT_EQ(to.Nested().alts[1]->GetText(), "alt b");
    EXPECT_EQ(to.Nested().alts[1]->GetNext(), nullptr);
    EXPECT_EQ(to.Nested().current_alt, 1);

    // The copies are the target's own: the source can go first.
    Paragraph::DeleteAllParagraphs(&source.head_ref());
    EXPECT_EQ(to.Nested().alts[0]->GetText(), "alt a");
    to.DeleteNestedChains();
    EXPECT_EQ(to.Nested().omitted, nullptr);
    EXPECT_TRUE(to.Nested().scene_versions.empty());
    EXPECT_TRUE(to.Nested().scene_version_labels.empty());
    EXPECT_TRUE(to.Nested().alts.empty());
}

// Every extra of a paragraph as one text, to compare two paragraphs' or
// one paragraph's before and after.
std::string ExtrasText(const Paragraph& p)
{
    const ParagraphExtras& e = p.Extras();
    wxString text;
    for (const ParagraphMark& mark : e.marks)
        text << "mark " << mark.at << ' ' << mark.revision << ' ' << mark.edited_by << ';';
    for (const ParagraphRange& range : e.misspellings)
        text << "misspelled " << range.first << '-' << range.last << ';';
    for (const StyleText* field : {&e.edited_by, &e.page_number, &e.break_onto, &e.number, &e.synopsis, &e.note,
                                   &e.bookmark, &e.number_label})
        text << field->str() << ';';
    text << e.synopsis_color.GetAsString(wxC2S_HTML_SYNTAX);
    return text.ToStdString();
}

// Gives the paragraph a value in every extra.
void FillExtras(Paragraph& p)
{
    p.SetMark(1, 3, "Ann");
    p.SetMisspellings({{0, 3}});
    p.SetEditedBy("Ann");
    p.SetPageNumber("4A");
    p.SetBreakOnto("5");
    p.SetNumber("12");
    p.SetSynopsis("They meet.");
    p.SetNote("Check.");
    p.SetBookmark("Start");
    p.SetNumberLabel("12");
    p.SetSynopsisColour(wxColour(0x10, 0x20, 0x30));
}

struct ExtraChange {
    const char* field;
    void (*change)(Paragraph&);
};

const ExtraChange kExtraChanges[] = {
    {"marks", [](Paragraph& p) { p.SetMark(1, 5, "Bo"); }},
    {"marks in place", [](Paragraph& p) { p.ShiftMarks(2, 0); }},
    {"misspellings", [](Paragraph& p) { p.EditExtras().misspellings.push_back({5, 6}); }},
    {"edited_by", [](Paragraph& p) { p.SetEditedBy("Bo"); }},
    {"page_number", [](Paragraph& p) { p.SetPageNumber("4B"); }},
    {"break_onto", [](Paragraph& p) { p.SetBreakOnto("6"); }},
    {"number", [](Paragraph& p) { p.SetNumber("13"); }},
    {"synopsis", [](Paragraph& p) { p.SetSynopsis("They part."); }},
    {"note", [](Paragraph& p) { p.SetNote(wxString()); }},
    {"bookmark", [](Paragraph& p) { p.SetBookmark("End"); }},
    {"number_label", [](Paragraph& p) { p.SetNumberLabel("13A"); }},
    {"synopsis_color", [](Paragraph& p) { p.SetSynopsisColour(*wxRED); }},
};

// A copy has extras of its own: changing either paragraph's leaves the
// other's as they were, whichever of the two changes.
TEST(ParagraphCopy, ExtrasOfACopyStayIndependent)
{
    for (const ExtraChange& c : kExtraChanges) {
        for (const bool change_copy : {true, false}) {
            Chain chain(2);
            Paragraph& original = *chain.at(0);
            Paragraph& copy = *chain.at(1);
            original.GetLeaf(0)->text = "Some text here";
            FillExtras(original);
            copy = original;
            const std::string before = ExtrasText(original);
            ASSERT_EQ(ExtrasText(copy), before);
            Paragraph& changed = change_copy ? copy : original;
            const Paragraph& other = change_copy ? original : copy;
            c.change(changed);
            EXPECT_NE(ExtrasText(changed), before) << c.field;
            EXPECT_EQ(ExtrasText(other), before)
                << c.field << (change_copy ? " (copy changed)" : " (original changed)");
        }
    }
}

// A paragraph whose extras are all cleared again reads as one that never
// had any, and the record goes; setting empty extras makes none.
TEST(ParagraphExtrasRecord, ClearedExtrasReadAsEmpty)
{
    Chain chain(3);
    Paragraph& p = *chain.at(0);
    const Paragraph& fresh = *chain.at(1);
    p.GetLeaf(0)->text = "Some text here";
    FillExtras(p);
    ASSERT_NE(ExtrasText(p), ExtrasText(fresh));
    p.SetMarks({});
    p.SetMisspellings({});
    for (auto set : {&Paragraph::SetEditedBy, &Paragraph::SetPageNumber, &Paragraph::SetBreakOnto,
                     &Paragraph::SetNumber, &Paragraph::SetSynopsis, &Paragraph::SetNote, &Paragraph::SetBookmark}) {
        (p.*set)(wxString());
        EXPECT_FALSE(p.Extras().IsEmpty());
    }
    p.SetNumberLabel(wxString());
    EXPECT_FALSE(p.Extras().IsEmpty()) << "the colour is still set";
    p.SetSynopsisColour(DefaultSynopsisColour());
    EXPECT_TRUE(p.Extras().IsEmpty());
    EXPECT_EQ(ExtrasText(p), ExtrasText(fresh));
    EXPECT_EQ(&p.Extras(), &fresh.Extras()) << "the emptied record is dropped";

    // Emptied by editing: the last misspelling goes with its word.
    p.SetMisspellings({{0, 3}});
    p.ReplaceText(0, 5, wxString());
    EXPECT_EQ(&p.Extras(), &fresh.Extras());

    Paragraph& untouched = *chain.at(2);
    untouched.SetNote(wxString());
    untouched.SetMarks({});
    untouched.SetSynopsisColour(DefaultSynopsisColour());
    EXPECT_EQ(&untouched.Extras(), &fresh.Extras());
}

// Exists answers for the address alone: a live paragraph, wherever it
// lives, and nothing else; a place taken again holds a paragraph again.
TEST(ParagraphExists, AnswersForLiveParagraphsOnly)
{
    auto* pooled = new Paragraph(nullptr, nullptr);
    Paragraph on_stack(nullptr, nullptr);
    alignas(Paragraph) unsigned char place[sizeof(Paragraph)];
    auto* placed = ::new (place) Paragraph(nullptr, nullptr);
    const int not_a_paragraph = 0;
    struct Case {
        const char* what;
        const Paragraph* address;
        bool exists;
    };
    const Case live[] = {
        {"a paragraph made with new", pooled, true},
        {"a paragraph on the stack", &on_stack, true},
        {"a paragraph made in place", placed, true},
        {"inside a paragraph", reinterpret_cast<const Paragraph*>(reinterpret_cast<const char*>(pooled) + 8), false},
        {"never a paragraph", reinterpret_cast<const Paragraph*>(&not_a_paragraph), false},
        {"null", nullptr, false},
    };
    for (const Case& c : live)
        EXPECT_EQ(Paragraph::Exists(c.address), c.exists) << c.what;

    const Paragraph* freed = pooled;
    delete pooled;
    placed->~Paragraph();
    EXPECT_FALSE(Paragraph::Exists(freed)) << "freed";
    EXPECT_FALSE(Paragraph::Exists(placed)) << "destroyed in place";

    placed = ::new (place) Paragraph(nullptr, nullptr);
    EXPECT_TRUE(Paragraph::Exists(placed)) << "made again in the same place";
    auto* again = new Paragraph(nullptr, nullptr);
    EXPECT_TRUE(Paragraph::Exists(again)) << "made again with new";
    delete again;
    EXPECT_FALSE(Paragraph::Exists(again)) << "freed again";
    placed->~Paragraph();
}

TEST(ParagraphPageData, ShiftPageBreakMovesABreakAtOrAfterTheEdit)
{
    Paragraph p(nullptr, nullptr);
    p.break_at = 10;
    p.ShiftPageBreak(3, 5);
    EXPECT_EQ(p.break_at, 10);  // no locked break here
    p.page_break = true;
    p.ShiftPageBreak(3, 5);
    EXPECT_EQ(p.break_at, 13);
    p.ShiftPageBreak(-2, 13);
    EXPECT_EQ(p.break_at, 11);
    p.ShiftPageBreak(4, 12);
    EXPECT_EQ(p.break_at, 11);
}

}  // namespace
