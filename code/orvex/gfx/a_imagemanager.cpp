/*
 * Turns a list file into named images, then finds or removes them by the same key of name and
 * group. Loading runs in passes: the lines are parsed and the file headers read, the pictures that
 * can share a page are packed, the pages are made, each picture is put in its cell or loaded on
 * its own, and the pages are uploaded last. The parsed list is kept between calls and shared by
 * counting, loading and deleting, which move its one cursor.
 */
#include "orvex/gfx/a_imagemanager.h"

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "orvex/file/a_file.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imageatlas.h"
#include "orvex/gfx/a_imagedecoder.h"

namespace {

const aImageManager::ImagesFormats UseImagesFormats[] = {
    {"1555", D3DFMT_A1R5G5B5},
    {"4444", D3DFMT_A4R4G4B4},
    {"0565", D3DFMT_R5G6B5},
    {"8888", D3DFMT_A8R8G8B8},
};

}  // namespace

aImageManager::aImageManager() : itImagesList(ImagesList.end()) {}

aImageManager::~aImageManager() {}

// An unknown word still sets the format, to D3DFMT_UNKNOWN, so a caller may log it and go on, as
// LoadImages does.
bool aImageManager::FormatOfWord(const std::string& word, D3DFORMAT& format) {
  for (const ImagesFormats& f : UseImagesFormats)
    if (word == f.Desc) {
      format = f.Type;
      return true;
    }
  format = D3DFMT_UNKNOWN;
  return false;
}

// Works from the last dot, so spaces before it belong to the file name: "my pic.png 4444  8888 x"
// gives "my pic.png", "4444" and "8888", and the rest is dropped. Only spaces separate words, and
// a line with fewer than two words after the name is refused.
bool aImageManager::SplitLine(const std::string& line, std::string& file, std::string& low, std::string& high) {
  size_t dot = line.rfind('.');
  if (dot == std::string::npos) return false;
  size_t nameEnd = line.find(' ', dot);
  if (nameEnd == std::string::npos) return false;
  size_t lowStart = line.find_first_not_of(' ', nameEnd);
  if (lowStart == std::string::npos) return false;
  size_t lowEnd = line.find(' ', lowStart);
  if (lowEnd == std::string::npos) return false;
  size_t highStart = line.find_first_not_of(' ', lowEnd);
  if (highStart == std::string::npos) return false;
  size_t highEnd = line.find(' ', highStart);
  file = line.substr(0, nameEnd);
  low = line.substr(lowStart, lowEnd - lowStart);
  high = line.substr(highStart, highEnd == std::string::npos ? std::string::npos : highEnd - highStart);
  return true;
}

// Asking again for the list loaded last keeps the parsed lines, so a change to that file on disk
// is not seen until another list has been loaded in between.
void aImageManager::LoadListImages(const std::string& ListFileName) {
  if (ListFileName == LastLoadedListFile) return;
  ImagesParamList.clear();
  ImagesParamList.load(ListFileName);
  LastLoadedListFile = ListFileName;
}

unsigned aImageManager::GetCountOfFilesInList(const std::string& ListFileName) {
  LoadListImages(ListFileName);
  return (unsigned short)ImagesParamList.size();
}

void aImageManager::LoadImages(const std::string& ListFileName, const std::string& GroupName) {
  LoadListImages(ListFileName);
  const std::string folder = file_extractDir(ListFileName);
  // First the lines and the files' headers, then the pictures that decode here packed onto
  // the list's own pages, each page sent to GL once when all its pictures are in.
  struct Entry {
    // The path in file already has the list's folder in front.
    std::string key, file;
    D3DFORMAT low, high;
    int16_t remaining;
    std::unique_ptr<aFile> bytes;
    aImageHeader header;
    int cell = -1;
  };
  std::vector<Entry> entries;
  // Catches a name repeated within this list: ImagesList can't, as it is filled only after
  // packing. The compare is the map's own, so both agree on which names are equal.
  std::set<std::string, map_nocase_compare> keys;
  ImagesParamList.first();
  // n is the number of lines still to come: 2, 1, 0 for a list of three. An empty list starts at
  // -1 and skips the loop. A line that is skipped uses up its number without an event.
  for (int16_t n = int16_t(ImagesParamList.size() - 1); n >= 0 && !ImagesParamList.isEnd(); --n) {
    const std::string line = ImagesParamList.getCurrentElem();
    // Moved on before the checks, as each continue below would otherwise leave the cursor on the
    // same line.
    ImagesParamList.next();
    std::string file, lowWord, highWord;
    if (!SplitLine(line, file, lowWord, highWord)) {
      writeLog(("aImageManager: Error in line: " + line).c_str());
      continue;
    }
    D3DFORMAT low, high;
    bool lowKnown = FormatOfWord(lowWord, low);
    bool highKnown = FormatOfWord(highWord, high);
    // Only logged: the picture is still loaded, with D3DFMT_UNKNOWN for the unknown word.
    if (!lowKnown || !highKnown) writeLog(("aImageManager. Unknown image format: " + line).c_str());
    // "bg.menu.png" in group "ui" gets the key "bg.menu:ui".
    const std::string key = keyOf(stem(file), GroupName);
    if (ImagesList.count(key) || !keys.insert(key).second) {
      writeLog(("aImageManager. Image with name \"" + file + "\" already loaded!").c_str());
      continue;
    }
    Entry e{key, folder + file, low, high, n, std::make_unique<aFile>(folder + file), aImageHeader(), -1};
    e.header = image_readHeader(e.bytes->data(), e.bytes->getSize());
    entries.push_back(std::move(e));
  }

  std::vector<std::pair<uint32_t, uint32_t>> sizes;
  for (Entry& e : entries)
    if (e.header.kind != IMAGE_OTHER && atlas::fits(e.header.width, e.header.height)) {
      // The index into sizes is also the index into packing.cells, so the two must keep the same
      // order. Entries left at -1 get a texture of their own.
      e.cell = int(sizes.size());
      sizes.emplace_back(e.header.width, e.header.height);
    }
  const atlas::Packing packing = atlas::pack(sizes);
  std::vector<std::shared_ptr<aAtlasPage>> pages;
  aGraphServer* gs = aGraphServer::GetInstance();
  for (const auto& size : packing.pageSizes) {
    IDirect3DTexture8* tex = nullptr;
    if (!gs || D3DXCreateTexture(gs->getDevice(), size.first, size.second, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                 &tex) < 0) {
      // An empty pointer holds the failed page's place, so that the page numbers in the cells
      // still match this vector.
      pages.emplace_back();
      continue;
    }
    // The gaps between cells stay transparent: a new texture is.
    pages.push_back(std::make_shared<aAtlasPage>(tex, size.first, size.second));
  }

  for (Entry& e : entries) {
    const atlas::Cell* cell = e.cell >= 0 ? &packing.cells[size_t(e.cell)] : nullptr;
    // A page that couldn't be made leaves its pictures to load on their own (and fail there).
    if (cell && pages[cell->page]) {
      // The key is known to be new here, so this creates the image in the map and loads it in
      // place.
      aImage& image = ImagesList[e.key];
      image.loadIntoPage(e.file, e.low, e.high, pages[cell->page], cell->x, cell->y, e.bytes->data(),
                         e.bytes->getSize(), e.header);
    } else {
      // Builds the image inside the map from its three arguments, with no temporary to copy.
      ImagesList.emplace(std::piecewise_construct, std::forward_as_tuple(e.key),
                         std::forward_as_tuple(e.file, e.low, e.high));
    }
    // Lets go of each file once its picture is done, rather than holding the whole list's files to
    // the end.
    e.bytes.reset();
    // The event's result is ignored. The pages are not uploaded yet when it runs.
    if (whenFileLoadedEvent) whenFileLoadedEvent(e.remaining);
  }
  // A page exists only if gs was there to make it, so gs needs no check of its own.
  for (const auto& page : pages)
    if (page) gs->getDevice()->UpdateTexture(nullptr, page->texture);
}

// The pointer stays the manager's and holds until the image is deleted: adding others to a
// std::map doesn't move it.
aImage* aImageManager::GetImage(const std::string& ImageName, const std::string& GroupName) {
  itImagesList = ImagesList.find(keyOf(ImageName, GroupName));
  if (itImagesList != ImagesList.end()) return &itImagesList->second;
  std::string text = "aImageManager. Cannot find image: " + ImageName;
  if (!GroupName.empty()) text += " : " + GroupName;
  writeLog(text.c_str());
  return nullptr;
}

void aImageManager::DeleteImages(const std::string& ListFileName, const std::string& GroupName) {
  LoadListImages(ListFileName);
  for (ImagesParamList.first(); !ImagesParamList.isEnd(); ImagesParamList.next()) {
    // The stem is cut from the whole line, "a.png 4444 8888" giving "a", which is the key
    // LoadImages made as long as the last dot is the file name's.
    auto it = ImagesList.find(keyOf(stem(ImagesParamList.getCurrentElem()), GroupName));
    if (it == ImagesList.end()) continue;
    // Erasing would leave the remembered iterator dangling, so it is reset first.
    if (it == itImagesList) itImagesList = ImagesList.end();
    ImagesList.erase(it);
  }
}
