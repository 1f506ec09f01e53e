#include "orvex/gfx/a_imagemanager.h"

#include <cstdint>
#include <cstring>
#include <tuple>

#include "orvex/file/a_fileserver.h"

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

bool aImageManager::FormatOfWord(const std::string& word, D3DFORMAT& format) {
  for (const ImagesFormats& f : UseImagesFormats)
    if (word == f.Desc) {
      format = f.Type;
      return true;
    }
  format = D3DFMT_UNKNOWN;
  return false;
}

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
  ImagesParamList.first();
  for (int16_t n = int16_t(ImagesParamList.size() - 1); n >= 0 && !ImagesParamList.isEnd(); --n) {
    // Copied: a callback that loads another list refills the cache.
    const std::string line = ImagesParamList.getCurrentElem();
    ImagesParamList.next();
    std::string file, lowWord, highWord;
    if (!SplitLine(line, file, lowWord, highWord)) {
      writeLog(("aImageManager: Error in line: " + line).c_str());
      continue;
    }
    D3DFORMAT low, high;
    bool lowKnown = FormatOfWord(lowWord, low);
    bool highKnown = FormatOfWord(highWord, high);
    if (!lowKnown || !highKnown) writeLog(("aImageManager. Unknown image format: " + line).c_str());
    const std::string key = keyOf(stem(file), GroupName);
    if (ImagesList.count(key)) {
      writeLog(("aImageManager. Image with name \"" + file + "\" already loaded!").c_str());
      continue;
    }
    ImagesList.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                       std::forward_as_tuple(folder + file, low, high));
    if (whenFileLoadedEvent) whenFileLoadedEvent(n);
  }
}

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
    auto it = ImagesList.find(keyOf(stem(ImagesParamList.getCurrentElem()), GroupName));
    if (it == ImagesList.end()) continue;
    if (it == itImagesList) itImagesList = ImagesList.end();
    ImagesList.erase(it);
  }
}
