// Compare Documents: the current document beside a previous version of it,
// merged paragraph by paragraph into a new document. Paragraphs are the same
// when their marked texts are; the common paragraphs are a longest common
// subsequence of the two chains (found in memory linear in their lengths),
// the rest of the previous version is deleted and the rest of the current
// one added. The result shows the changes in colour (all, or additions
// only) or as revision marks at a chosen level. The two documents compared
// are not changed, apart from their renumbered paragraph indices.
#pragma once

#include <cstdint>

class DocumentNotebook;
class DocumentHost;
class Paragraph;
class Screenplay;

// Option bits of a comparison.
enum ComparisonOptions : uint32_t {
    kComparisonShowDeleted = 1,
    kComparisonRevisions = 2,
};

class DocumentComparison {
public:
    DocumentComparison();

    // Asks the comparison type (and in Revisions mode the level), makes the
    // result as a new tab of the notebook and merges title pages and
    // scripts into it. False when a question was cancelled or no document
    // could be made.
    bool Compare(DocumentNotebook& notebook, Screenplay& previous, Screenplay& current);
    // One merge pass of the chains the three screenplays show now.
    bool MergeChains();

    Screenplay* previous = nullptr;  // not owned
    Screenplay* current = nullptr;   // not owned
    Screenplay* result = nullptr;    // not owned
    uint32_t options = 0;
    int32_t revision_level = 0;
    bool deletion_pending = false;

private:
    enum class Change { Unchanged, Added, Deleted };
    // Asks type and level over the main window (may be null); false when
    // cancelled.
    bool AskOptions(DocumentHost* main);
    void WriteLegend(Paragraph*& cursor);
    // Writes the source paragraph into the cursor, the result's last and
    // empty paragraph, and makes a new empty one after it the cursor.
    void AppendParagraph(Paragraph*& cursor, const Paragraph& source, Change change);
    void AppendColouredParagraph(Paragraph*& cursor, const Paragraph& source, Change change);
};

// The Compare to Previous command: picks the previous version among the
// other tabs or from a file and runs the comparison. False when nothing was
// made.
bool CompareDocuments(DocumentNotebook& notebook);
