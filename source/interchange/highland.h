// Reading a Highland document: a zip archive whose entry named
// "...text.fountain" (or "...text.md") holds the script as Fountain text.
#pragma once

#include "interchange/fountainimport.h"

// A Highland document: a zip archive whose entry named "...text.fountain",
// or "...text.md" when there is none, holds the Fountain text.
class HighlandImporter : public FountainImporter {
public:
    using FountainImporter::FountainImporter;
    // False when the file is not a readable zip archive or holds no such
    // entry.
    bool Import() override;
};
