// The car wash's scene-free rules.
#include "game/stations/carwash/CarWashRules.h"

#include <cstdio>

namespace game::carwash {

// Decides which jobs a wash offers, which comes next and when progress earns a star, without
// touching the scene. Ids index the job table and, padded to two digits, make up the text lists
// that the draw, the phase walk and the next-tool search share. DrawJobs writes the dropped list,
// and TestActions and NextTool then read it beside the completed list. Randomness and availability
// come in as callbacks, so the same answers give the same draw.
const std::array<JobInfo, 11>& Jobs() {
    static const std::array<JobInfo, 11> jobs{{
        {1, "clean_leaves", "btnCleanLeaves", "Tools/LeafBlower"},
        {2, "cut_branches", "btnCutBranches", "Tools/Shears"},
        {3, "clean_dirt", "btnCleanDirt", "Tools2/WaterHose/Nozzle"},
        {4, "clean_stains", "btnCleanStains", "Tools2/Compressor/WaterGun"},
        {5, "wheel_brush", "btnWheelBrush", "Tools/WheelBrush"},
        {6, "bubbles", "btnBubbles", "Tools/Sponge"},
        {7, "rotating_brush", "btnRotatingBrush", "RotatingBrush2"},
        {8, "wax_car", "btnWaxCar", "Tools/CleaningCloth"},
        {9, "polisher", "btnPolishCar", "Tools/Polisher"},
        {10, "inflate_tires", "btnInflateTires", "Tools/TirePump"},
        {11, "fuel", "btnFuel", "GasPump"},
    }};
    return jobs;
}

// The pointer leads into the static table, so it stays valid and must not be freed. The 12 that
// NextTool can return gives null here.
const JobInfo* Job(int id) { return id >= 1 && id <= 11 ? &Jobs()[static_cast<size_t>(id - 1)] : nullptr; }

std::string Pad(int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", id);
    return buf;
}

// Padding keeps the substring test exact: job 1 is searched as "01", which does not match inside
// "10,11".
bool ListHas(std::string_view list, int id) { return list.find(Pad(id)) != std::string_view::npos; }

// Indexed by vehicle, 0 to 21. If kVehicleCount grows without a new value here, the code still
// compiles and the extra entry is 0.
const std::array<float, kVehicleCount>& VehicleScale() {
    static const std::array<float, kVehicleCount> v{1.0f, 1.2f, 0.85f, 1.1f, 1.2f, 1.35f, 1.2f, 1.4f, 1.1f, 1.1f, 1.0f,
                                                    1.1f, 1.15f, 1.0f, 1.2f, 0.88f, 0.95f, 1.55f, 1.2f, 1.1f, 1.1f, 0.95f};
    return v;
}

const std::array<int, kVehicleCount>& VehicleWheelsCount() {
    static const std::array<int, kVehicleCount> v{2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3, 3, 2, 2, 2, 0, 2, 2, 2, 3, 0, 0};
    return v;
}

// These are the vehicles with 0 in VehicleWheelsCount, so the two must be changed together.
bool IsWheelless(int vehicle) { return vehicle == 15 || vehicle == 20 || vehicle == 21; }

// With every job available, three of jobs 1 to 7 and one pair from 8 to 11 are dropped, which
// leaves six. Job 3 is never a candidate, so it is always offered.
JobDraw DrawJobs(int vehicle, const std::function<int(int, int)>& uniform, const std::function<bool(int)>& available) {
    JobDraw out;
    int count = 0;
    auto drop = [&](int id) {
        out.removed += Pad(id) + ",";
        out.destroyedButtons.push_back(id - 1);
        ++count;
    };
    // Without wheels there is nothing to brush, so job 5 is dropped up front and counts as one of
    // the three.
    if (IsWheelless(vehicle)) {
        out.removed = "05";
        out.destroyedButtons.push_back(4);
        count = 1;
    }
    // What cannot be done goes first; 06 and 07 only ever go together.
    for (int id : {1, 2, 4, 5})
        if (!ListHas(out.removed, id) && !available(id)) drop(id);
    if (!available(6) || !available(7)) {
        out.removed += "06,07,";
        out.destroyedButtons.push_back(5);
        out.destroyedButtons.push_back(6);
        count += 2;
    }
    // Counts what can still be drawn. The pair 06,07 qualifies only while count is below 2, since
    // it adds two and would otherwise pass three. Without this test the draw below could spin
    // forever once nothing is left.
    auto candidates = [&] {
        int n = 0;
        for (int id : {1, 2, 4, 5}) n += !ListHas(out.removed, id);
        return n + (!ListHas(out.removed, 6) && count < 2 ? 1 : 0);
    };
    while (count < 3 && candidates() > 0) {
        int r = 0;
        // Draws 1 to 6, as the upper bound is exclusive; 7 is reached only through 6.
        do r = uniform(1, 7);
        while (r == 3 || ListHas(out.removed, r));
        // At count 2 a drawn 6 matches neither branch, so nothing changes and the outer loop draws
        // again. From count 0, a 6 gives 2 and one single job then completes the three.
        if (r == 6 && count < 2) {
            out.removed += "06,07,";
            out.destroyedButtons.push_back(5);
            out.destroyedButtons.push_back(6);
            count += 2;
        } else if (r != 6) {
            drop(r);
        }
    }
    const bool waxOk = available(8) && available(9);
    const bool tyresOk = !IsWheelless(vehicle) && available(10) && available(11);
    // The tyre and fuel pair goes without a random draw, so the wax pair is certain to stay.
    if (IsWheelless(vehicle) && waxOk) {
        out.removed += "10,11,";
        out.destroyedButtons.insert(out.destroyedButtons.end(), {10, 9});
    } else if (waxOk && tyresOk) {
        // Both pairs are possible, so an even draw of 0 or 1 picks the one to drop.
        if (uniform(0, 2) == 1) {
            out.removed += "08,09,";
            out.destroyedButtons.insert(out.destroyedButtons.end(), {7, 8});
        } else {
            out.removed += "10,11";
            out.destroyedButtons.insert(out.destroyedButtons.end(), {10, 9});
        }
    } else {
        // At least one pair is impossible here. Both tests run, so a wheelless vehicle without wax
        // tools loses all four jobs.
        if (!waxOk) {
            out.removed += "08,09,";
            out.destroyedButtons.insert(out.destroyedButtons.end(), {7, 8});
        }
        if (!tyresOk) {
            out.removed += "10,11,";
            out.destroyedButtons.insert(out.destroyedButtons.end(), {10, 9});
        }
    }
    return out;
}

// With "01,02,05," removed and "03," completed, a walk from 1 to 7 sets lastCompleted to 3 and
// fails at 4, so the value can change even when the result is false. If the whole range is
// dropped, the result is true and lastCompleted is untouched.
bool TestActions(int first, int lastId, std::string_view removed, std::string_view completed, int& lastCompleted) {
    for (int id = first; id <= lastId; ++id) {
        if (ListHas(removed, id)) continue;
        if (!ListHas(completed, id)) return false;
        lastCompleted = id;
    }
    return true;
}

// With "01,02,05," removed and "03,04," completed this gives 6; 12 means no job is left.
int NextTool(std::string_view removed, std::string_view completed) {
    int n = 1;
    while (n < 12 && (ListHas(removed, n) || ListHas(completed, n))) ++n;
    return n;
}

bool BubbleStarDue(int stars, int spots, int count) {
    // The first four stars fall due halfway through each fifth of the spots. With 10 spots, the
    // first needs more than 1 bubble and the fourth more than 7. Dividing by 5.0 keeps the
    // fraction when spots is not a multiple of five.
    if (stars <= 3) return static_cast<double>(spots) / 5.0 * (stars + 0.5) < count;
    // The fifth star needs every spot filled, and from five stars on nothing is due.
    return stars == 4 && count == spots;
}

// Both layouts have four wheel and status pairs that count: two wheels with two statuses each, or
// wheel 1 with two and wheels 2 and 3 with the upper one only. A wheel count of 0 always gives
// false.
bool WheelReportCounts(int job, int wheelsCount, int wheelNo, int whellStatus) {
    const int far = job == 5 ? 7 : 8;
    if (wheelsCount == 2 && (wheelNo == 1 || wheelNo == 2)) return whellStatus == 4 || whellStatus == far;
    if (wheelsCount == 3 && wheelNo == 1) return whellStatus == 4 || whellStatus == far;
    if (wheelsCount == 3 && (wheelNo == 2 || wheelNo == 3)) return whellStatus == far;
    return false;
}

}  // namespace game::carwash
