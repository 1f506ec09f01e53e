// The choice of the items to find and the history bytes that carry memory between choices.
#include <algorithm>
#include <vector>

#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "orvex/kernel/a_time.h"
#include "orvex/util/a_random.h"

namespace {

// Buckets 2L + 1 hold the fresh items of difficulty L, 2L those offered at the previous
// choice, and the last one the items the level demands.
constexpr int kDemandedBucket = 6;
constexpr int kBuckets = kDemandedBucket + 1;
constexpr int kLevels = 3;

int LevelOf(const SpyRoom::Item& item) { return int(std::min<uint32_t>(item.mDiffLevel, kLevels - 1)); }

}  // namespace

void SpyRoom::GenerateItemsList() {
  a_srand(timeGetTime());

  mItemsToFound.clear();
  mCluesFound = mTotalFound = mCluesCount = mTotalCount = 0;
  mHasBonusItem = false;

  std::vector<Item*> buckets[kBuckets];
  for (Item* item : mActualItems) {
    // An item with nothing left to find could never be completed, and the room never cleared.
    if (item->mValidObjectsCount <= 0) continue;
    int b = kDemandedBucket;
    if (!item->mMustBe) {
      const bool offered = item->mWasLastTimeIndex < mWasLastTime.size() && mWasLastTime[item->mWasLastTimeIndex] != NONE;
      b = 2 * LevelOf(*item) + (offered ? 0 : 1);
    }
    buckets[b].push_back(item);
  }

  int composite = 0;
  int b = kDemandedBucket;
  while (b >= 0) {
    const int level = b / 2;
    if (level < kLevels && mItemsInitCount[level] <= 0) {
      if (level == 0) break;
      --b;
      continue;
    }
    if (buckets[b].empty()) {
      if (level == kLevels || b % 2 == 1) {
        --b;
        continue;
      }
      if (level > 0) {
        // This level ran dry: the easier one takes its remaining quota.
        mItemsInitCount[level - 1] += mItemsInitCount[level];
        mItemsInitCount[level] = 0;
        --b;
        continue;
      }
      // Level 0 ran dry: its quota goes up, to level 1 before level 2, fresh items first.
      int next = -1;
      for (int candidate : {3, 2, 5, 4})
        if (!buckets[candidate].empty()) {
          next = candidate;
          break;
        }
      if (next < 0) break;
      mItemsInitCount[next / 2] += mItemsInitCount[0];
      mItemsInitCount[0] = 0;
      b = next;
      continue;
    }

    Item* pick = buckets[b][a_rand(unsigned(buckets[b].size()))];
    if (pick->mBonus) {
      // A bonus item only when the level asks for it, and one at most; it counts nowhere.
      if (pick->mMustBe && !mHasBonusItem) {
        mHasBonusItem = true;
        mItemsToFound.push_back(*pick);
      }
    } else if (pick->mMustBe || pick->mValidObjectsCount == 1 || composite < mCompositeLimit) {
      mItemsToFound.push_back(*pick);
      if (pick->mValidObjectsCount > 1) composite += pick->mValidObjectsCount;
      ++mTotalCount;
      if (pick->mClue) ++mCluesCount;
      int from = LevelOf(*pick);
      if (pick->mMustBe && mItemsInitCount[from] <= 0) {
        from = -1;
        for (int l = 0; l < kLevels; ++l)
          if (mItemsInitCount[l] > 0 && (from < 0 || mItemsInitCount[l] > mItemsInitCount[from])) from = l;
      }
      if (from >= 0) --mItemsInitCount[from];
    }
    // Whatever became of the pick, neither it nor anything sharing an object with it stays.
    for (std::vector<Item*>& bucket : buckets)
      bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                  [pick](const Item* item) { return pick->HasSimilarObjects(*item); }),
                   bucket.end());
  }

  for (const Item* item : mActualItems)
    if (item->mWasLastTimeIndex < mWasLastTime.size()) mWasLastTime[item->mWasLastTimeIndex] = NONE;
  for (const Item& item : mItemsToFound)
    if (item.mWasLastTimeIndex < mWasLastTime.size()) mWasLastTime[item.mWasLastTimeIndex] = WAS_LAST_TIME;
}

void SpyRoom::OnLevelCompleted() {
  Room::OnLevelCompleted();
  if (!mLoaded) return;
  for (const Item& item : mItemsToFound)
    if (item.mFindOnce && item.IsCompleted() && item.mWasLastTimeIndex < mWasLastTime.size())
      mWasLastTime[item.mWasLastTimeIndex] = ONCE_FOUND;
}

void SpyRoom::Reset() {
  Room::Reset();
  for (SpyObject* object : mRoomObjects) object->Reset();
  for (uint8_t& state : mWasLastTime)
    if (state == ONCE_FOUND) state = NONE;
}
