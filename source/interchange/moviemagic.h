// Movie Magic Screenwriter files (".mmsw") are offered for import like the
// other formats, but their format is not read: every import of one fails
// and the import path tells the user that the file cannot be imported.
#pragma once

#include "interchange/importer.h"

class MMSWImporter : public Importer {
public:
    using Importer::Importer;
    // Always false, without opening the file.
    bool Import() override { return false; }
};
