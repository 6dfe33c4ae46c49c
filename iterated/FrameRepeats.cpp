// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/FrameRepeats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Finds whole frame counts for relative chances by trying every split. repeatsForChances scales
// the chances to shares, share recursively builds the splits of each frame total, and judge keeps
// the best split per total; a last pass picks among the totals.
struct Candidate {
    std::vector<int> copies;
    double largest = HUGE_VAL; // largest difference
    double total = HUGE_VAL;   // sum of the differences, to tell equals apart
};

void judge(const std::vector<double>& shares, const std::vector<int>& copies, int frames,
           Candidate& best)
{
    double largest = 0, total = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        const double difference = std::fabs(static_cast<double>(copies[i]) / frames - shares[i]);
        largest = std::max(largest, difference);
        total += difference;
    }
    // Largest differences within 1e-12 count as equal, so rounding noise does not decide and the
    // smaller sum wins.
    if (largest < best.largest - 1e-12 || (largest < best.largest + 1e-12 && total < best.total)) {
        best.copies = copies;
        best.largest = largest;
        best.total = total;
    }
}

// Every way of sharing `left` frames among maps `map` onwards, each map at least one.
void share(const std::vector<double>& shares, std::vector<int>& copies, size_t map, int left,
           int frames, Candidate& best)
{
    const int mapsAfter = static_cast<int>(shares.size() - map - 1);
    // The last map takes all that is left, so the copies add up to `frames`.
    if (mapsAfter == 0) {
        copies[map] = left;
        judge(shares, copies, frames, best);
        return;
    }
    // Leaves one frame for each later map: with 5 left and 2 maps after, n runs from 1 to 3.
    for (int n = 1; n <= left - mapsAfter; ++n) {
        copies[map] = n;
        share(shares, copies, map + 1, left - n, frames, best);
    }
}
}

int FrameRepeats::frames() const
{
    return std::accumulate(copies.begin(), copies.end(), 0);
}

FrameRepeats repeatsForChances(const std::vector<double>& chances, int mostFrames)
{
    const double sum = std::accumulate(chances.begin(), chances.end(), 0.0);
    std::vector<double> shares;
    for (double chance : chances)
        shares.push_back(sum > 0 ? chance / sum : 1.0 / static_cast<double>(chances.size()));
    const int maps = static_cast<int>(shares.size());
    // Indexed by frame total; totals that are not tried keep HUGE_VAL.
    std::vector<Candidate> bestOf(static_cast<size_t>(std::max(mostFrames, maps)) + 1);
    std::vector<int> copies(shares.size(), 1);
    if (maps > mostFrames)
        judge(shares, copies, maps, bestOf[static_cast<size_t>(maps)]);
    for (int frames = maps; maps > 0 && frames <= mostFrames; ++frames)
        share(shares, copies, 0, frames, frames, bestOf[static_cast<size_t>(frames)]);
    double least = HUGE_VAL;
    for (const Candidate& candidate : bestOf)
        least = std::min(least, candidate.largest);
    // Totals ascend, so the first one within the slack has the fewest frames: shares 0.7 and 0.3
    // fit exactly at 7 + 3, but 5 + 2 is off by only 0.014 and is returned.
    for (const Candidate& candidate : bestOf)
        if (candidate.largest <= least + FrameRepeatsSlack)
            return {candidate.copies, candidate.largest};
    return {};
}
