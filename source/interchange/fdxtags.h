// Breakdown tags in a Final Draft XML file. The file keeps three lists in
// its "TagData" section: the categories, one definition per distinct label
// within a category, and one tag per tagged run, which names its
// definition; a run of the script points at its tag by "TagNumber".
//
// The program's own default categories and the file format's have
// different identifiers for the same category; TagCategoryUuidMap pairs
// them, so a script's categories keep their identity both ways.
#pragma once

#include <wx/string.h>

#include <cstdint>

// A pair of texts; the rows of TagCategoryUuidMap.
struct StringPair {
    const char* first;
    const char* second;
};

// The 22 default categories as {program uuid, file id}, followed by a row
// of two empty texts that ends every scan.
extern const StringPair TagCategoryUuidMap[23];

// The file id of a program uuid; a text no row holds comes back unchanged.
wxString MapTagCategoryUuidForward(const wxString& uuid);
// The program uuid of a file id; a text no row holds comes back unchanged.
wxString MapTagCategoryUuidBackward(const wxString& id);

// One "TagCategory" of the file.
struct FDXTagCategory {
    wxString color;
    wxString id;
    wxString name;
    int32_t number = 1;
};

// One "TagDefinition": a label within a category. The category is a program
// uuid while exporting and a file id while importing.
struct FDXTagDefinition {
    wxString cat_id;
    wxString id;
    wxString label;
    int32_t number = 1;
};

// One "Tag": a tagged run's pointer at its definition. The category (a
// program uuid) and the label are filled once the import resolves the tag.
struct FDXTag {
    int32_t number = 1;
    wxString def_id;
    wxString category;
    wxString label;
};

// Orders categories by their "Number", ascending: 1 when a's is greater,
// -1 when it is smaller, 0 when they are equal.
int CompareFDXTagCategoryNumbers(const FDXTagCategory& a, const FDXTagCategory& b);
