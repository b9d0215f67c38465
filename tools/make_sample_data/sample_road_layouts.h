#pragma once

#include <string>

// ui/layouts/name_entry.sexp: the letter grid (page 0 the sample font's digits then capitals,
// page 1 the capitals then the digits, pages 2 and 3 empty), the layout numbers that place
// the three cursors and the four targets' titles, one backdrop sprite row, the three help
// lines and the three empty-name messages, in the sample font's letters.
std::string name_entry_layout_text();
inline constexpr int kSampleNameEntryTables = 5;
inline constexpr int kSampleNameEntryCells = 360;
// The layout numbers' steps between grid columns and rows, and between the name's letters.
inline constexpr int kSampleNameEntryColumnStep = 24;
inline constexpr int kSampleNameEntryRowStep = 22;
inline constexpr int kSampleNameEntryLetterStep = 18;

// ui/layouts/schedule.sexp: the frame's eight sprite rows (row 4 the day band, rows 6 and 7
// the arrows' plates), the lit arrows, the cell and the won stamp, the cursor's three pieces
// and the day digits' rows, the back button lit and not and the detail card, the card's
// contents and the rule mark's row, the day digits (the road's digit pictures) and the marks.
std::string schedule_layout_text();
inline constexpr int kSampleScheduleTables = 7;
// The nine marks' pictures, by mark index.
inline constexpr int kSampleScheduleMarks = 2410;

// ui/layouts/area_select.sexp: the four slot tabs' pictures and their lit pictures; and
// ui/layouts/job.sexp: each slot's day and night pictures and its two plates, the job items'
// pictures (plain and lit) and places, each area's map overlays and the seven refusal boxes.
std::string area_select_layout_text();
inline constexpr int kSampleAreaSelectTables = 1;
std::string job_layout_text();
inline constexpr int kSampleJobTables = 8;
// The job map: where each area's gates sit (x kSampleJobGateX + kSampleJobGateStep x gate,
// y kSampleJobGateY + kSampleJobGateStep x area), and the one icon every machine shows on it.
inline constexpr int kSampleJobGateX = 330;
inline constexpr int kSampleJobGateY = 150;
inline constexpr int kSampleJobGateStep = 60;
inline constexpr int kSampleJobMapIcon = 2590;
// Where job item i sits once the panel is in: (kSampleJobItemX, kSampleJobItemY + step x i).
inline constexpr int kSampleJobItemX = 40;
inline constexpr int kSampleJobItemY = 160;
inline constexpr int kSampleJobItemStep = 36;
// The slot tabs' pictures; the lit ones follow at +4.
inline constexpr int kSampleAreaTabs = 2440;

// ui/layouts/result.sexp: the sheet's fourteen rows (eleven, and the rental fight's two
// prize rows past them), one grade picture per grade, the two menu items plain and lit, no
// trophy models and one caption per trophy.
std::string result_layout_text();
inline constexpr int kSampleResultTables = 7;
// The grade pictures, by grade 0..6; the sheet's rows start at kSampleResultRows (row i at
// x 40, y 96 + 20 i) and the menu's items at kSampleResultMenu (plain, then lit at +2).
inline constexpr int kSampleResultGrades = 2540;
inline constexpr int kSampleResultRows = 2550;
inline constexpr int kSampleResultMenu = 2570;
inline constexpr int kSampleResultMenuX = 60;
inline constexpr int kSampleResultMenuY = 420;
inline constexpr int kSampleResultMenuStep = 200;

// ui/layouts/hangar.sexp: the eight message boxes, the 26 help lines (the list's eleven, the
// complete and incomplete machine's panels, the unlock question, the keep panel) and the
// panel's items with their highlights, in the sample font's letters and the image list's
// pictures.
std::string hangar_layout_text();
inline constexpr int kSampleHangarTables = 4;
// The panel's five items (at x 274, y kSampleHangarPanelY + kSampleHangarPanelStep i), the
// keep panel's three and the highlights.
inline constexpr int kSampleHangarPanelItems = 2610;
inline constexpr int kSampleHangarPanelY = 169;
inline constexpr int kSampleHangarPanelStep = 21;

// ui/layouts/replay.sexp: the replay's fixed overlay row and one picture per view of its
// cursor.
std::string replay_layout_text();
inline constexpr int kSampleReplayTables = 2;
inline constexpr int kSampleReplayOverlay = 2600;

// ui/layouts/save.sexp: the load and save screens' fixed rows, their help lines and message
// boxes, the slot frame's four rows and the empty slot's picture, all left of the slot list
// (x 224 on) so that it stays readable.
std::string save_layout_text();
inline constexpr int kSampleSaveTables = 9;
inline constexpr int kSampleSavePictures = 2650;
// ui/layouts/system.sexp: the items' places (x kSampleSystemItemX, y kSampleSystemItemY +
// kSampleSystemItemStep i; the items' pictures are the screen's own numbers), the help lines
// and one fixed sprite.
std::string system_layout_text();
inline constexpr int kSampleSystemTables = 4;
inline constexpr int kSampleSystemItemX = 60;
inline constexpr int kSampleSystemItemY = 120;
inline constexpr int kSampleSystemItemStep = 50;
inline constexpr int kSampleSystemSprite = 2641;

// ui/layouts/model_viewer.sexp: the machine stand's places (every screen's at kSampleStandX,
// kSampleStandY; the hangar's lower, at kSampleHangarStandY, below its cards), a light from
// above in front, the parts spread about the machine's middle, one place for a part alone and
// no class point sets.
std::string model_viewer_layout_text();
inline constexpr int kSampleModelViewerTables = 10;
inline constexpr double kSampleStandX = 3.0;
inline constexpr double kSampleStandY = 0.0;
inline constexpr double kSampleHangarStandY = -2.5;

// ui/layouts/attract.sexp: the attract demo's six tournaments (the road's first three, twice)
// and each area's next one (area a goes on to a + 1, the last back to 0).
std::string attract_layout_text();
inline constexpr int kSampleAttractTables = 2;
// ui/layouts/pause.sexp: the quit question's box and the missing pad's box.
std::string pause_layout_text();
inline constexpr int kSamplePauseTables = 2;

// ui/layouts/font.sexp: four number fonts of 16 glyphs and two rows past them; each font's
// digits are the road's digit pictures (ids kSampleDigitImages + digit, 8 x 16, a flat colour
// each), its signs have no picture.
std::string font_layout_text();
inline constexpr int kSampleFontLayoutTables = 1;
inline constexpr int kSampleNumberFontRows = 66;
inline constexpr int kSampleDigitImages = 2420;

// ui/layouts/club_wired.sexp: the item label's place, the six labels, the drum's, lit and
// header pictures of each item, the header's place and one fixed backdrop sprite.
std::string club_layout_text();
inline constexpr int kSampleClubTables = 6;
// The club's drum pictures, item by item; lit pictures and headers follow at +6 and +12.
inline constexpr int kSampleClubDrum = 2130;
inline constexpr int kSampleClubBackdrop = 2148;

// The road screens' own pictures, by the global texture numbers they draw (their fixed sprites
// and those their layouts name): flat pictures whose colour comes from the id
// (flat_image_colour).
struct SampleFlatImage {
    int id;
    int width;
    int height;
};
inline constexpr SampleFlatImage kSampleRoadImages[] = {
    // The name entry.
    {2088, 200, 24},
    {3129, 16, 16},
    {3131, 16, 16},
    {3130, 16, 16},
    {3153, 16, 16},
    {3125, 16, 16},
    {3126, 16, 16},
    {3138, 16, 16},
    {2098, 400, 150},
    {2099, 400, 40},
    {2100, 60, 40},
    {2094, 180, 40},
    {2089, 20, 20},
    {2090, 90, 30},
    {2091, 18, 4},
    {2095, 80, 16},
    {2096, 80, 16},
    {2097, 80, 16},
    {2101, 640, 64},
    // The club: six drum pictures, six lit ones, six headers and the backdrop.
    {2130, 120, 60},
    {2131, 120, 60},
    {2132, 120, 60},
    {2133, 120, 60},
    {2134, 120, 60},
    {2135, 120, 60},
    {2136, 120, 60},
    {2137, 120, 60},
    {2138, 120, 60},
    {2139, 120, 60},
    {2140, 120, 60},
    {2141, 120, 60},
    {2142, 200, 30},
    {2143, 200, 30},
    {2144, 200, 30},
    {2145, 200, 30},
    {2146, 200, 30},
    {2147, 200, 30},
    {2148, 640, 40},
    // The schedule: the frame, the lit arrows, the stamp, the cursor, the back button and the
    // card; the cells of each slot and variant and the empty ones; the marks; the money sign.
    {2360, 640, 300},
    {2361, 32, 32},
    {2362, 32, 32},
    {2363, 32, 32},
    {2364, 420, 30},
    {2365, 32, 32},
    {2366, 48, 58},
    {2367, 48, 58},
    {2370, 48, 58},
    {2371, 48, 58},
    {2372, 16, 16},
    {2373, 24, 24},
    {2374, 80, 4},
    {2375, 80, 4},
    {2376, 80, 6},
    {2377, 16, 16},
    {2378, 120, 30},
    {2379, 120, 30},
    {2380, 16, 16},
    {2381, 300, 240},
    {2382, 280, 30},
    {2383, 280, 30},
    {2384, 280, 30},
    {2385, 16, 16},
    {2393, 80, 60},
    {2394, 80, 60},
    {2395, 80, 60},
    {2396, 80, 60},
    {2397, 80, 60},
    {2398, 80, 60},
    {2399, 80, 60},
    {2400, 80, 60},
    {2402, 80, 60},
    {2403, 80, 60},
    {2404, 80, 60},
    {2405, 80, 60},
    {2356, 80, 60},
    {2357, 80, 60},
    {2410, 16, 16},
    {2411, 16, 16},
    {2412, 16, 16},
    {2413, 16, 16},
    {2414, 16, 16},
    {2415, 16, 16},
    {2416, 16, 16},
    {2417, 16, 16},
    {2418, 16, 16},
    {3754, 16, 16},
    // The digits 0..9 of the number fonts and the schedule's days.
    {2420, 8, 16},
    {2421, 8, 16},
    {2422, 8, 16},
    {2423, 8, 16},
    {2424, 8, 16},
    {2425, 8, 16},
    {2426, 8, 16},
    {2427, 8, 16},
    {2428, 8, 16},
    {2429, 8, 16},
    // The area select: the tabs and lit tabs, each slot's pictures and plates, the job items,
    // and the pictures the screen draws by number (frames, the empty slot's mark and flash,
    // the won stamp, the help bar).
    {2440, 96, 40},
    {2441, 96, 40},
    {2442, 96, 40},
    {2443, 96, 40},
    {2444, 96, 40},
    {2445, 96, 40},
    {2446, 96, 40},
    {2447, 96, 40},
    {2450, 240, 130},
    {2451, 240, 130},
    {2452, 200, 40},
    {2453, 240, 40},
    {2454, 240, 130},
    {2455, 240, 130},
    {2456, 200, 40},
    {2457, 240, 40},
    {2458, 240, 130},
    {2459, 240, 130},
    {2460, 200, 40},
    {2461, 240, 40},
    {2462, 240, 130},
    {2463, 240, 130},
    {2464, 200, 40},
    {2465, 240, 40},
    {2470, 160, 24},
    {2471, 160, 24},
    {2472, 160, 24},
    {2473, 160, 24},
    {2474, 160, 24},
    {2475, 160, 24},
    {2476, 160, 24},
    {2477, 160, 24},
    {2478, 160, 24},
    {2479, 160, 24},
    {2480, 160, 24},
    {2481, 160, 24},
    {2490, 360, 280},
    {2491, 360, 280},
    {2492, 360, 280},
    {2493, 360, 280},
    {2494, 360, 280},
    {2495, 360, 280},
    {2496, 360, 280},
    {2497, 360, 280},
    {2498, 360, 280},
    {2499, 360, 280},
    {2500, 360, 280},
    {2501, 360, 280},
    {903, 360, 280},
    // The title: each item's highlighted and plain pictures, the backdrop, the two bands, the
    // stripe, the press-start prompt and the submenu's plate.
    {2510, 160, 30},
    {2511, 160, 30},
    {2512, 160, 30},
    {2513, 160, 30},
    {2514, 160, 30},
    {2515, 160, 30},
    {2516, 160, 30},
    {2517, 160, 30},
    {2518, 160, 30},
    {2519, 160, 30},
    {2520, 640, 300},
    {2645, 64, 54},
    {2644, 64, 4},
    {3729, 200, 24},
    {3133, 32, 32},
    {850, 300, 220},
    {852, 280, 250},
    {843, 240, 130},
    {862, 240, 130},
    {842, 64, 64},
    {857, 640, 24},
    // The job map's gate list and marks, and its machines' icon.
    {892, 300, 120},
    {3122, 120, 30},
    {3134, 60, 20},
    {893, 40, 40},
    {894, 40, 40},
    {895, 40, 40},
    {896, 16, 16},
    {897, 12, 12},
    {912, 24, 24},
    {2590, 12, 12},
    // The result sheet: its bands and labels, the signs, the grades, the rows, the menu
    // items and the trophies' captions.
    {2279, 640, 104},
    {2258, 640, 104},
    {2278, 120, 20},
    {2268, 120, 20},
    {3749, 8, 16},
    {3748, 8, 16},
    {2540, 120, 60},
    {2541, 120, 60},
    {2542, 120, 60},
    {2543, 120, 60},
    {2544, 120, 60},
    {2545, 120, 60},
    {2546, 120, 60},
    {2550, 200, 18},
    {2551, 200, 18},
    {2552, 200, 18},
    {2553, 200, 18},
    {2554, 200, 18},
    {2555, 200, 18},
    {2556, 200, 18},
    {2557, 200, 18},
    {2558, 200, 18},
    {2559, 200, 18},
    {2560, 200, 18},
    {2561, 200, 18},
    {2562, 200, 18},
    {2563, 200, 18},
    {2570, 160, 30},
    {2571, 160, 30},
    {2572, 160, 30},
    {2573, 160, 30},
    {2580, 300, 30},
    {2581, 300, 30},
    {2582, 300, 30},
    {2583, 300, 30},
    {2584, 300, 30},
    {2585, 300, 30},
    {2586, 300, 30},
    {2587, 300, 30},
    // The hangar: the backdrop, the garage card, its number pictures, the lock, empty, player's
    // machine, class and warning marks, the exit cards, the tabs (plain and lit), the bars, the
    // panels and their items, and the cover of items that can't be chosen.
    {1526, 640, 480},
    {1531, 230, 200},
    {1538, 24, 24},
    {1539, 24, 24},
    {1540, 24, 24},
    {1541, 24, 24},
    {1542, 24, 24},
    {1543, 24, 24},
    {1544, 24, 24},
    {1545, 24, 24},
    {1546, 24, 24},
    {1547, 24, 24},
    {1529, 140, 80},
    {1528, 60, 30},
    {1549, 40, 30},
    {1579, 40, 30},
    {1580, 40, 30},
    {1577, 40, 30},
    {1582, 40, 30},
    {1581, 40, 30},
    {1578, 40, 30},
    {1576, 200, 4},
    {1585, 100, 20},
    {1586, 100, 20},
    {1587, 100, 20},
    {1524, 230, 200},
    {1525, 230, 200},
    {1530, 230, 200},
    {1551, 60, 24},
    {1552, 360, 24},
    {1553, 360, 12},
    {1554, 28, 24},
    {1555, 28, 24},
    {1556, 28, 24},
    {1557, 28, 24},
    {1558, 28, 24},
    {1559, 28, 24},
    {1560, 28, 24},
    {1561, 28, 24},
    {1562, 28, 24},
    {1563, 28, 24},
    {1564, 28, 24},
    {1565, 28, 24},
    {1566, 28, 24},
    {1567, 28, 24},
    {1568, 28, 24},
    {1569, 28, 24},
    {1570, 28, 24},
    {1571, 28, 24},
    {1572, 28, 24},
    {1573, 28, 24},
    {1574, 8, 1},
    {1575, 8, 1},
    {1532, 220, 140},
    {1583, 220, 100},
    {1548, 180, 18},
    {2610, 180, 18},
    {2611, 180, 18},
    {2612, 180, 18},
    {2613, 180, 18},
    {2614, 180, 18},
    {2615, 180, 18},
    {2616, 180, 18},
    {2617, 180, 18},
    {2618, 180, 18},
    {2619, 180, 18},
    {2620, 180, 18},
    {2621, 180, 18},
    {2622, 180, 18},
    {2623, 180, 18},
    {2624, 180, 18},
    {2625, 180, 18},
    {2626, 180, 18},
    {2627, 180, 18},
    // The replay's overlay and its views' pictures.
    {2600, 640, 30},
    {2601, 120, 24},
    {2602, 120, 24},
    {2603, 120, 24},
    {2604, 120, 24},
    {2605, 120, 24},
    {2606, 120, 24},
    // The system menu's items, plain and selected (the screen's own numbers), and its sprite.
    {2630, 160, 32},
    {2631, 160, 32},
    {2632, 160, 32},
    {2633, 160, 32},
    {2634, 160, 32},
    {2635, 160, 32},
    {2636, 160, 32},
    {2637, 160, 32},
    {2639, 160, 32},
    {2640, 160, 32},
    {2641, 200, 24},
    // The load and save screens: the band, the slot frame and its highlight, the back button's
    // highlight and the back button, the empty slot's picture.
    {2650, 600, 24},
    {2651, 16, 240},
    {2652, 16, 240},
    {2653, 120, 24},
    {2654, 120, 24},
    {2655, 120, 60},
};

// A flat picture's colour: one of sixteen far apart, picked by the id, so that a capture
// tells neighbouring ids apart.
struct FlatColour {
    unsigned char r, g, b;
};
FlatColour flat_image_colour(int id);
