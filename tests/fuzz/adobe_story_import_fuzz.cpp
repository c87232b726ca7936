#include "fuzz_import.h"
#include "interchange/adobestoryimport.h"

ORVANE_FUZZ_TARGET(adobe_story_import)
{
    return FuzzImport<AdobeStoryImporter>("input.astx", data, size);
}
