/*
 * Counts a list's living records afresh at each call, in linear time.
 */
#include "play/chara.h"

#include <algorithm>

std::size_t CharaList::CountLiving() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                [](const CharaRecord& r) { return r.life >= 1; }));
}
