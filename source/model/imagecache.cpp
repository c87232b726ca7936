#include "model/imagecache.h"

#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"

#include <wx/filename.h>
#include <wx/log.h>

void ScriptImageCache::Clear()
{
    images.clear();
    names.clear();
    sizes.clear();
    total = 0;
}

int ScriptImageCache::Find(const wxString& name) const
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

wxImage* ScriptImageCache::Add(const wxString& name, const wxImage& image, int64_t charge)
{
    while (!images.empty() && total + charge >= kLimit) {
        images.erase(images.begin());
        names.RemoveAt(0);
        total -= sizes.front();
        sizes.erase(sizes.begin());
    }
    images.push_back(std::make_unique<wxImage>(image));
    names.Add(name);
    sizes.push_back(charge);
    total += charge;
    return images.back().get();
}

bool IsPlainImageFileName(const wxString& name)
{
    // A plain file name, and no drive or stream colon either.
    return IsPlainFileName(name) && name.Find(':') == wxNOT_FOUND;
}

const wxImage* GetMissingImage()
{
    // Kept to the end of the process, past the toolkit's own shutdown.
    static const wxImage* const missing =
        new wxImage(LoadResourceImage(wxS("missing.png"), wxS("graphics"), wxBITMAP_TYPE_PNG));
    return missing;
}

const wxImage* ScriptLayout::GetImage(const wxString& name)
{
    const int found = image_cache.Find(name);
    if (found >= 0)
        return image_cache.images[static_cast<size_t>(found)].get();

    // A name comes from the document or a peer: only a plain file name may
    // reach the file system.
    const wxString folder = m_script.GetImageFolder();
    if (IsPlainImageFileName(name) && !folder.empty()) {
        const wxString path = wxFileName(folder, name).GetFullPath();
        if (wxFileName::FileExists(path)) {
            wxImage image;
            bool loaded = false;
            {
                wxLogNull quiet;
                loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY, 0) && image.IsOk();
            }
            if (loaded) {
                const int64_t charge =
                    static_cast<int64_t>(image.GetWidth()) * image.GetHeight() * 4;
                wxLogDebug("GetImage(): Caching image: %s (%lld bytes) (for %lld total cached)",
                           name, static_cast<long long>(charge),
                           static_cast<long long>(image_cache.total + charge));
                return image_cache.Add(name, image, charge);
            }
        }
    }
    AppLog(wxS("ScriptLayout::GetImage(): Error loading non-cached image: ") + name);
    return GetMissingImage();
}
