// The readers of plain text files: an unformatted import (one Normal Text
// paragraph per line) and a formatted import (the usual typed script
// layout, read as model/plaintext.h reads it).
#pragma once

#include "interchange/importer.h"

class UnformattedTextImporter : public TextImporter {
public:
    using TextImporter::TextImporter;
    // Every line of the file becomes one Normal Text paragraph. False only
    // when the file cannot be read.
    bool Import() override;
};

class FormattedTextImporter : public TextImporter {
public:
    using TextImporter::TextImporter;
    // The file's text through FormattedTextToParagraphs into the script.
    // False only when the file cannot be read.
    bool Import() override;
};
