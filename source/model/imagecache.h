// The screenplay's cache of decoded images, by the names that image runs
// give them. Images load from the document's cache folder on first use and
// leave the cache first in, first out once the decoded images pass 2 MiB
// (four bytes a pixel); a single larger image is still kept.
#pragma once

#include <wx/arrstr.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

struct ScriptImageCache {
    static constexpr int64_t kLimit = 0x200000;

    std::vector<std::unique_ptr<wxImage>> images;  // oldest first
    wxArrayString names;                          // parallel to images
    std::vector<int64_t> sizes;                   // bytes charged, parallel
    int64_t total = 0;

    // Deletes every image.
    void Clear();
    // The index of the name (case-sensitive), or -1.
    int Find(const wxString& name) const;
    // Makes room for charge bytes, oldest first, then keeps the image.
    wxImage* Add(const wxString& name, const wxImage& image, int64_t charge);
};

// Whether a name from a document or a peer can be used as a file name in the
// cache folder: not empty, no path separator of any platform, not "." or
// "..", and nothing absolute.
bool IsPlainImageFileName(const wxString& name);

// The process-wide picture shown for an image that cannot be loaded: the
// resource "missing.png" of the "graphics" folder, made on first need and
// kept for the life of the process (a null image when that cannot load).
const wxImage* GetMissingImage();
