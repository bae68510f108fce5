/*
 * Holds a compile-time catalogue of asset handles and answers lookups by path; nothing here opens
 * or decodes a file. The nested namespaces follow the asset folders, and two flat arrays gather
 * copies of the handles so that they can be walked and searched. Every lookup ends in one of two
 * linear scans, one over allImages and one over allSounds, and the const char* and QString
 * overloads only convert their argument for those scans. Declaration order matters: handles come
 * before the arrays that copy them, and the arrays before the functions that scan them. All data
 * is constant, so calls need no set-up, order or locking.
 */
#pragma once

// The application's image and sound assets, by name. Each handle's path is the asset's path
// relative to the application ("assets/..."); the files themselves are made by tools/assetgen and
// served from the resources under ":/assets/...". A new asset needs a handle here, its name in
// allImages or allSounds below (or its path there, for one whose path only code composes), and a
// recipe in tools/assetgen.

#include <QByteArray>
#include <QString>

#include <array>
#include <string_view>

#include "generated/asset_gen_image.h"

namespace tamvi::assets {

// A C++ identifier cannot begin with a digit, so a handle's name can differ from its file name:
// 18_plus.png becomes plus18 here, and 5.png becomes chip5 further down. Lookups go by the path
// string alone, never by the handle's name. Being inline constexpr, each handle is one object
// shared by all the sources that include this header, and it is ready before any run-time
// initialisation.
inline constexpr AssetGenImage plus18{"assets/18_plus.png"};
inline constexpr AssetGenImage authBg{"assets/auth_bg.png"};
// The spelling inside the string is what counts, here "dasboard" and in textfiledBg "textfiled".
// It has to agree with the resource's own name, so a rename must change the file, this path and
// any code that composes the path together.
inline constexpr AssetGenImage dasboardGridBg{"assets/dasboard_grid_bg.png"};
// icon::lockIcon has the same short name but another path. In allImages, which sits in the outer
// namespace, plain lockIcon means this one and the other needs its icon:: prefix; dropping the
// prefix there would still compile, but would list this image twice and lose the other.
inline constexpr AssetGenImage lockIcon{"assets/lock_icon.png"};
inline constexpr AssetGenImage loginBtn{"assets/login_btn.png"};
inline constexpr AssetGenImage memberLoginBg{"assets/member_login_bg.png"};
inline constexpr AssetGenImage memberLoginText{"assets/member_login_text.png"};
inline constexpr AssetGenImage textfiledBg{"assets/textfiled_bg.png"};

namespace icon {
inline constexpr AssetGenImage closeIcon{"assets/icon/close_icon.png"};
inline constexpr AssetGenImage leftDashPolygon{"assets/icon/left_dash_polygon.png"};
// Code inside namespace icon that says plain lockIcon gets this handle, because the inner name
// hides the outer one. The folder in the path keeps the two apart for findImage.
inline constexpr AssetGenImage lockIcon{"assets/icon/lock_icon.png"};
inline constexpr AssetGenImage minimizeIcon{"assets/icon/minimize_icon.png"};
// Differs from leftDashPolygon's path in more than the side, so a path built as side +
// "_dash_polygon.png" finds the left image and gives nullptr for the right. Use the two handles by
// name.
inline constexpr AssetGenImage rightDashPoylgon{"assets/icon/right_dash_poylgon.png"};
}  // namespace icon

namespace logo {
inline constexpr AssetGenImage tqLogo{"assets/logo/tq_logo.png"};
}  // namespace logo

namespace lucky_new {
inline constexpr AssetGenImage dullGreenButton{"assets/lucky_new/dull_green_button.png"};
inline constexpr AssetGenImage greenButton{"assets/lucky_new/green_button.png"};
inline constexpr AssetGenImage lButton{"assets/lucky_new/l_button.png"};
inline constexpr AssetGenImage rButton{"assets/lucky_new/r_button.png"};
}  // namespace lucky_new

namespace quorlo_joker {
// ruror_12 has a betGridBg too, but that one is a .webp and this one a .png. Code moved from one
// game to the other cannot just swap the folder in a composed path; the extension changes as well.
inline constexpr AssetGenImage betGridBg{"assets/quorlo_joker/bet_grid_bg.png"};
// Qt decodes WebP through a plugin from its Image Formats module, while PNG support is built into
// Qt Gui. A deployment without that plugin cannot show the .webp entries through QImage or
// QPixmap, even though findImage still returns their handles: a lookup proves that a path is
// listed, not that it can be decoded.
inline constexpr AssetGenImage betSucessfully{"assets/quorlo_joker/bet_sucessfully.webp"};
inline constexpr AssetGenImage gameHistoryBg{"assets/quorlo_joker/game_history_bg.png"};
inline constexpr AssetGenImage minMaxBg{"assets/quorlo_joker/min_max_bg.webp"};
inline constexpr AssetGenImage noMoreBets{"assets/quorlo_joker/no_more_bets.webp"};
inline constexpr AssetGenImage playWinBg{"assets/quorlo_joker/play_win_bg.webp"};
inline constexpr AssetGenImage quorloBackground{"assets/quorlo_joker/quorlo_background.jpg"};
inline constexpr AssetGenImage timerBg{"assets/quorlo_joker/timer_bg.webp"};
inline constexpr AssetGenImage youHaveWinBg{"assets/quorlo_joker/you_have_win_bg.webp"};

namespace amount_chip {
// The file name is the bare value, so "assets/quorlo_joker/amount_chip/" + "50" + ".png" finds
// chip50. Only 5, 10, 50, 100 and 500 exist in this folder; a value such as 20 gives nullptr.
inline constexpr AssetGenImage chip5{"assets/quorlo_joker/amount_chip/5.png"};
inline constexpr AssetGenImage chip10{"assets/quorlo_joker/amount_chip/10.png"};
inline constexpr AssetGenImage chip50{"assets/quorlo_joker/amount_chip/50.png"};
inline constexpr AssetGenImage chip100{"assets/quorlo_joker/amount_chip/100.png"};
inline constexpr AssetGenImage chip500{"assets/quorlo_joker/amount_chip/500.png"};

namespace bet_chip {
// These handles reuse the names of the enclosing amount_chip, and inside this namespace they hide
// them. The files carry a "_chip" suffix the outer ones lack: the value 5 is "5_chip.png" here and
// "5.png" one folder up, so a composed path needs both the extra folder and the suffix.
inline constexpr AssetGenImage chip5{"assets/quorlo_joker/amount_chip/bet_chip/5_chip.png"};
inline constexpr AssetGenImage chip10{"assets/quorlo_joker/amount_chip/bet_chip/10_chip.png"};
inline constexpr AssetGenImage chip50{"assets/quorlo_joker/amount_chip/bet_chip/50_chip.png"};
inline constexpr AssetGenImage chip100{"assets/quorlo_joker/amount_chip/bet_chip/100_chip.png"};
inline constexpr AssetGenImage chip500{"assets/quorlo_joker/amount_chip/bet_chip/500_chip.png"};
// The two bars are .webp while the chips beside them are .png, so one fixed extension does not
// serve the whole folder.
inline constexpr AssetGenImage blueBar{"assets/quorlo_joker/amount_chip/bet_chip/blue_bar.webp"};
inline constexpr AssetGenImage greenBar{"assets/quorlo_joker/amount_chip/bet_chip/green_bar.webp"};
}  // namespace bet_chip
}  // namespace amount_chip

namespace btn {
inline constexpr AssetGenImage btnBg{"assets/quorlo_joker/btn/btn_bg.webp"};
}  // namespace btn

namespace card {
// The handles are lower case but the file names are upper case, and findImage compares exactly:
// "assets/quorlo_joker/card/JC.png" is found, while the same path with "jc" gives nullptr. Code
// that composes card paths must supply the code in upper case.
inline constexpr AssetGenImage jc{"assets/quorlo_joker/card/JC.png"};
inline constexpr AssetGenImage jd{"assets/quorlo_joker/card/JD.png"};
inline constexpr AssetGenImage jh{"assets/quorlo_joker/card/JH.png"};
inline constexpr AssetGenImage js{"assets/quorlo_joker/card/JS.png"};
inline constexpr AssetGenImage kc{"assets/quorlo_joker/card/KC.png"};
inline constexpr AssetGenImage kd{"assets/quorlo_joker/card/KD.png"};
inline constexpr AssetGenImage kh{"assets/quorlo_joker/card/KH.png"};
inline constexpr AssetGenImage ks{"assets/quorlo_joker/card/KS.png"};
inline constexpr AssetGenImage qc{"assets/quorlo_joker/card/QC.png"};
inline constexpr AssetGenImage qd{"assets/quorlo_joker/card/QD.png"};
inline constexpr AssetGenImage qh{"assets/quorlo_joker/card/QH.png"};
inline constexpr AssetGenImage qs{"assets/quorlo_joker/card/QS.png"};
}  // namespace card

namespace symbol {
// Extensions are mixed among the "all_" images: club, diamond, heart and spade are .webp, while j,
// k and q are .png. Composing "all_" + name + ".webp" therefore finds all_club.webp but gives
// nullptr for j, so the extension has to be chosen along with the name.
inline constexpr AssetGenImage allClub{"assets/quorlo_joker/symbol/all_club.webp"};
inline constexpr AssetGenImage allDiamond{"assets/quorlo_joker/symbol/all_diamond.webp"};
inline constexpr AssetGenImage allHeart{"assets/quorlo_joker/symbol/all_heart.webp"};
inline constexpr AssetGenImage allJ{"assets/quorlo_joker/symbol/all_j.png"};
inline constexpr AssetGenImage allK{"assets/quorlo_joker/symbol/all_k.png"};
inline constexpr AssetGenImage allQ{"assets/quorlo_joker/symbol/all_q.png"};
inline constexpr AssetGenImage allSpade{"assets/quorlo_joker/symbol/all_spade.webp"};
inline constexpr AssetGenImage clubIcon{"assets/quorlo_joker/symbol/club_icon.png"};
inline constexpr AssetGenImage diamondIcon{"assets/quorlo_joker/symbol/diamond_icon.png"};
inline constexpr AssetGenImage heartIcon{"assets/quorlo_joker/symbol/heart_icon.png"};
inline constexpr AssetGenImage spadeIcon{"assets/quorlo_joker/symbol/spade_icon.png"};
}  // namespace symbol

namespace text_symbol {
// The letter after the number varies in case, and the comparison is exact: 2 and 4 to 10 use "X",
// while 3 and 11 to 20 use "x". A path composed for 4 must end in "4X.png" and one for 3 in
// "3x.png"; the other case gives nullptr. Picking the handle by name avoids the question.
inline constexpr AssetGenImage x2{"assets/quorlo_joker/text_symbol/2X.png"};
inline constexpr AssetGenImage x3{"assets/quorlo_joker/text_symbol/3x.png"};
inline constexpr AssetGenImage x4{"assets/quorlo_joker/text_symbol/4X.png"};
inline constexpr AssetGenImage x5{"assets/quorlo_joker/text_symbol/5X.png"};
inline constexpr AssetGenImage x6{"assets/quorlo_joker/text_symbol/6X.png"};
inline constexpr AssetGenImage x7{"assets/quorlo_joker/text_symbol/7X.png"};
inline constexpr AssetGenImage x8{"assets/quorlo_joker/text_symbol/8X.png"};
inline constexpr AssetGenImage x9{"assets/quorlo_joker/text_symbol/9X.png"};
inline constexpr AssetGenImage x10{"assets/quorlo_joker/text_symbol/10X.png"};
// From here up to 20 the path has a lower-case "x", unlike x10 just above.
inline constexpr AssetGenImage x11{"assets/quorlo_joker/text_symbol/11x.png"};
inline constexpr AssetGenImage x12{"assets/quorlo_joker/text_symbol/12x.png"};
inline constexpr AssetGenImage x13{"assets/quorlo_joker/text_symbol/13x.png"};
inline constexpr AssetGenImage x14{"assets/quorlo_joker/text_symbol/14x.png"};
inline constexpr AssetGenImage x15{"assets/quorlo_joker/text_symbol/15x.png"};
inline constexpr AssetGenImage x16{"assets/quorlo_joker/text_symbol/16x.png"};
inline constexpr AssetGenImage x17{"assets/quorlo_joker/text_symbol/17x.png"};
inline constexpr AssetGenImage x18{"assets/quorlo_joker/text_symbol/18x.png"};
inline constexpr AssetGenImage x19{"assets/quorlo_joker/text_symbol/19x.png"};
inline constexpr AssetGenImage x20{"assets/quorlo_joker/text_symbol/20x.png"};
inline constexpr AssetGenImage j{"assets/quorlo_joker/text_symbol/j.png"};
inline constexpr AssetGenImage k{"assets/quorlo_joker/text_symbol/k.png"};
inline constexpr AssetGenImage nText{"assets/quorlo_joker/text_symbol/n_text.png"};
inline constexpr AssetGenImage q{"assets/quorlo_joker/text_symbol/q.png"};
}  // namespace text_symbol

namespace wheel {
inline constexpr AssetGenImage blackTopWheel{"assets/quorlo_joker/wheel/black_top_wheel.webp"};
inline constexpr AssetGenImage blueWheelBg{"assets/quorlo_joker/wheel/blue_wheel_bg.png"};
inline constexpr AssetGenImage greenWin{"assets/quorlo_joker/wheel/green_win.png"};
inline constexpr AssetGenImage luckCardWheelBg{"assets/quorlo_joker/wheel/luck_card_wheel_bg.webp"};
inline constexpr AssetGenImage redWheel{"assets/quorlo_joker/wheel/red_wheel.png"};
inline constexpr AssetGenImage whiteWheel{"assets/quorlo_joker/wheel/white_wheel.png"};
}  // namespace wheel
}  // namespace quorlo_joker

namespace rerura_zodaru {
inline constexpr AssetGenImage betBg{"assets/rerura_zodaru/bet_bg.png"};
// allImages repeats this path as a literal instead of naming the handle. If the path changes, both
// places must change; otherwise the handle and the catalogue disagree, and findImage with the new
// path returns nullptr while the handle itself carries it.
inline constexpr AssetGenImage betOverlayAlertLeft{
    "assets/rerura_zodaru/bet_overlay_alert_left.png"};
inline constexpr AssetGenImage betOverlayAlertRight{
    "assets/rerura_zodaru/bet_overlay_alert_right.png"};
inline constexpr AssetGenImage betOverlayLeft{"assets/rerura_zodaru/bet_overlay_left.png"};
// The "_1" pair has no "_below" counterpart: adding "_below" to "bet_overlay_left" gives a listed
// path, but adding it to "bet_overlay_left_1" gives nullptr.
inline constexpr AssetGenImage betOverlayLeft1{"assets/rerura_zodaru/bet_overlay_left_1.png"};
inline constexpr AssetGenImage betOverlayRight{"assets/rerura_zodaru/bet_overlay_right.png"};
inline constexpr AssetGenImage betOverlayRight1{"assets/rerura_zodaru/bet_overlay_right_1.png"};
// The hover cards that open below their cell, their tail pointing up.
inline constexpr AssetGenImage betOverlayAlertLeftBelow{
    "assets/rerura_zodaru/bet_overlay_alert_left_below.png"};
// "_below" goes after the side, at the end of the stem: "bet_overlay_alert_right" + "_below.png".
// The four paths with this suffix are also written out as literals in allImages, so a change to
// one has to be made there too.
inline constexpr AssetGenImage betOverlayAlertRightBelow{
    "assets/rerura_zodaru/bet_overlay_alert_right_below.png"};
inline constexpr AssetGenImage betOverlayLeftBelow{
    "assets/rerura_zodaru/bet_overlay_left_below.png"};
inline constexpr AssetGenImage betOverlayRightBelow{
    "assets/rerura_zodaru/bet_overlay_right_below.png"};
inline constexpr AssetGenImage circleBg1{"assets/rerura_zodaru/circle_bg_1.png"};
inline constexpr AssetGenImage close{"assets/rerura_zodaru/close.png"};
// A GIF can hold several frames. QPixmap and QImage give just the first when loading from a path,
// while QMovie plays them, so whoever uses a .gif handle has to choose the loader by the kind of
// file.
inline constexpr AssetGenImage coinSplash2{"assets/rerura_zodaru/coin_splash2.gif"};
inline constexpr AssetGenImage diamondWGif{"assets/rerura_zodaru/diamond_w_gif.gif"};
inline constexpr AssetGenImage doubleNumBg{"assets/rerura_zodaru/double_num_bg.png"};
inline constexpr AssetGenImage fadeGold{"assets/rerura_zodaru/fade_gold.png"};
inline constexpr AssetGenImage firstWheel{"assets/rerura_zodaru/first_wheel.png"};
inline constexpr AssetGenImage gBtnBg{"assets/rerura_zodaru/g_btn_bg.png"};
inline constexpr AssetGenImage goldenBg{"assets/rerura_zodaru/golden_bg.png"};
inline constexpr AssetGenImage greenBtn{"assets/rerura_zodaru/green_btn.png"};
// This file name and pinkGridBg's are in camel case, unlike the snake case of their neighbours. A
// path derived by rule as "green_grid_bg.png" is not in the catalogue.
inline constexpr AssetGenImage greenGridBg{"assets/rerura_zodaru/greenGridBg.png"};
inline constexpr AssetGenImage leftBg{"assets/rerura_zodaru/left_bg.png"};
inline constexpr AssetGenImage pinkBtn{"assets/rerura_zodaru/pink_btn.png"};
inline constexpr AssetGenImage pinkGridBg{"assets/rerura_zodaru/pinkGridBg.png"};
inline constexpr AssetGenImage placeChipBg{"assets/rerura_zodaru/place_chip_bg.png"};
// Same short name as quorlo_joker::playWinBg, but a .png where that one is a .webp.
inline constexpr AssetGenImage playWinBg{"assets/rerura_zodaru/play_win_bg.png"};
inline constexpr AssetGenImage pointBalanceBg{"assets/rerura_zodaru/point_balance_bg.png"};
inline constexpr AssetGenImage reruraZodaruBg{"assets/rerura_zodaru/rerura_zodaru_bg.jpg"};
inline constexpr AssetGenImage resultBoard{"assets/rerura_zodaru/result_board.png"};
// Also written as a literal path in allImages, so keep the two strings equal.
inline constexpr AssetGenImage resultHistoryDoubleTripleBg{
    "assets/rerura_zodaru/result_history_double_triple_bg.png"};
inline constexpr AssetGenImage resultInsideBoard{"assets/rerura_zodaru/result_inside_board.png"};
inline constexpr AssetGenImage rightBg{"assets/rerura_zodaru/right_bg.png"};
inline constexpr AssetGenImage ruleWheelBg{"assets/rerura_zodaru/rule_wheel_bg.png"};
inline constexpr AssetGenImage sBtnBg{"assets/rerura_zodaru/s_btn_bg.png"};
inline constexpr AssetGenImage sBtnRight{"assets/rerura_zodaru/s_btn_right.png"};
inline constexpr AssetGenImage sHBtnBg{"assets/rerura_zodaru/s_h_btn_bg.png"};
inline constexpr AssetGenImage secondWheel{"assets/rerura_zodaru/second_wheel.png"};
inline constexpr AssetGenImage secondsText{"assets/rerura_zodaru/seconds_text.png"};
inline constexpr AssetGenImage singleBetBg{"assets/rerura_zodaru/single_bet_bg.png"};
inline constexpr AssetGenImage tCenterCircle{"assets/rerura_zodaru/t_center_circle.png"};
inline constexpr AssetGenImage thirdWheel{"assets/rerura_zodaru/third_wheel.png"};
inline constexpr AssetGenImage tripleNumBg{"assets/rerura_zodaru/triple_num_bg.png"};
inline constexpr AssetGenImage tripleTimerText{"assets/rerura_zodaru/triple_timer_text.png"};
inline constexpr AssetGenImage welcomeBg{"assets/rerura_zodaru/welcome_bg.png"};
inline constexpr AssetGenImage wheelCenterBg{"assets/rerura_zodaru/wheel_center_bg.png"};
inline constexpr AssetGenImage win3{"assets/rerura_zodaru/win_3.png"};
inline constexpr AssetGenImage winGif{"assets/rerura_zodaru/win_gif.gif"};
inline constexpr AssetGenImage winImg{"assets/rerura_zodaru/win_img.png"};
inline constexpr AssetGenImage winNumberAmountImg{"assets/rerura_zodaru/win_number_amount_img.png"};

namespace chip {
// Composing "assets/rerura_zodaru/chip/COIN-" + value + ".png" finds each chip here except 50,
// whose file name is in lower case. For 20 it yields COIN-20.png, which is listed; for 50 it
// yields COIN-50.png, which is not, and the lookup returns nullptr.
inline constexpr AssetGenImage coin2{"assets/rerura_zodaru/chip/COIN-2.png"};
inline constexpr AssetGenImage coin5{"assets/rerura_zodaru/chip/COIN-5.png"};
inline constexpr AssetGenImage coin10{"assets/rerura_zodaru/chip/COIN-10.png"};
inline constexpr AssetGenImage coin20{"assets/rerura_zodaru/chip/COIN-20.png"};
// The stem is "coin-", not "COIN-". Qt resource paths are case-sensitive, so this string must
// match the resource letter for letter.
inline constexpr AssetGenImage coin50{"assets/rerura_zodaru/chip/coin-50.png"};
inline constexpr AssetGenImage coin100{"assets/rerura_zodaru/chip/COIN-100.png"};
inline constexpr AssetGenImage coin500{"assets/rerura_zodaru/chip/COIN-500.png"};
inline constexpr AssetGenImage coin1000{"assets/rerura_zodaru/chip/COIN-1000.png"};
}  // namespace chip

// The phase timer's digits by colour, indexed by the digit.
namespace timer {
// The index must be 0 to 9, since std::array's operator[] does no range check and anything else is
// undefined behaviour. Split a longer number first: 47 is orange[47 / 10], which is orange[4],
// followed by orange[47 % 10], which is orange[7]. A digit held as a character needs '0'
// subtracted before it can be the index.
inline constexpr std::array<AssetGenImage, 10> orange{
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_0.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_1.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_2.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_3.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_4.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_5.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_6.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_7.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_8.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/orange/orange_9.png"},
};
// The colour occurs twice in each path, as folder and as file prefix: red[7] is
// "timer/red/red_7.png" under the game's folder. The three arrays have the same shape, so changing
// colour means changing only the array and keeping the index.
inline constexpr std::array<AssetGenImage, 10> red{
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_0.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_1.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_2.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_3.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_4.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_5.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_6.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_7.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_8.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/red/red_9.png"},
};
// allImages names the elements of these arrays one by one, not the arrays as a whole. A further
// colour would therefore need ten more entries there and the array's size raised from 236 to 246.
inline constexpr std::array<AssetGenImage, 10> yellow{
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_0.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_1.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_2.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_3.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_4.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_5.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_6.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_7.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_8.png"},
    AssetGenImage{"assets/rerura_zodaru/timer/yellow/yellow_9.png"},
};
}  // namespace timer
}  // namespace rerura_zodaru

namespace ruror_12 {
// A .webp here, although quorlo_joker::betGridBg is a .png.
inline constexpr AssetGenImage betGridBg{"assets/ruror_12/bet_grid_bg.webp"};
inline constexpr AssetGenImage blancePlayBg{"assets/ruror_12/blance_play_bg.png"};
inline constexpr AssetGenImage luckyBtnBg{"assets/ruror_12/lucky_btn_bg.webp"};
inline constexpr AssetGenImage luckyGameBg{"assets/ruror_12/lucky_game_bg.webp"};
inline constexpr AssetGenImage luckyGameHistoryBg{"assets/ruror_12/lucky_game_history_bg.png"};
inline constexpr AssetGenImage luckyMinMaxBg{"assets/ruror_12/lucky_min_max_bg.png"};
inline constexpr AssetGenImage luckyTimerBg{"assets/ruror_12/lucky_timer_bg.png"};

namespace luck_bet_chips {
// Composable as the bare value + ".png", like quorlo_joker's amount chips, but this set also has 1
// and 2. A path valid for one game is not always valid for the other: 2 is found in this folder
// and gives nullptr in quorlo_joker's.
inline constexpr AssetGenImage chip1{"assets/ruror_12/luck_bet_chips/1.png"};
inline constexpr AssetGenImage chip2{"assets/ruror_12/luck_bet_chips/2.png"};
inline constexpr AssetGenImage chip5{"assets/ruror_12/luck_bet_chips/5.png"};
inline constexpr AssetGenImage chip10{"assets/ruror_12/luck_bet_chips/10.png"};
inline constexpr AssetGenImage chip50{"assets/ruror_12/luck_bet_chips/50.png"};
inline constexpr AssetGenImage chip100{"assets/ruror_12/luck_bet_chips/100.png"};
inline constexpr AssetGenImage chip500{"assets/ruror_12/luck_bet_chips/500.png"};
}  // namespace luck_bet_chips

namespace lucky_multipl {
// All the numbered files here use a lower-case "x", so number + "x.png" works for 2 to 10. The set
// stops at 10, whereas quorlo_joker::text_symbol goes on to 20: 11 composed with this folder gives
// nullptr, and callers must be ready for that.
inline constexpr AssetGenImage x2{"assets/ruror_12/lucky_multipl/2x.png"};
inline constexpr AssetGenImage x3{"assets/ruror_12/lucky_multipl/3x.png"};
inline constexpr AssetGenImage x4{"assets/ruror_12/lucky_multipl/4x.png"};
inline constexpr AssetGenImage x5{"assets/ruror_12/lucky_multipl/5x.png"};
inline constexpr AssetGenImage x6{"assets/ruror_12/lucky_multipl/6x.png"};
inline constexpr AssetGenImage x7{"assets/ruror_12/lucky_multipl/7x.png"};
inline constexpr AssetGenImage x8{"assets/ruror_12/lucky_multipl/8x.png"};
inline constexpr AssetGenImage x9{"assets/ruror_12/lucky_multipl/9x.png"};
inline constexpr AssetGenImage x10{"assets/ruror_12/lucky_multipl/10x.png"};
inline constexpr AssetGenImage j{"assets/ruror_12/lucky_multipl/j.png"};
inline constexpr AssetGenImage k{"assets/ruror_12/lucky_multipl/k.png"};
inline constexpr AssetGenImage q{"assets/ruror_12/lucky_multipl/q.png"};
}  // namespace lucky_multipl

namespace lucky_symbol {
// Same handle names as quorlo_joker::symbol, but each file here is a .png, so a single extension
// is enough when composing a path in this folder.
inline constexpr AssetGenImage allClub{"assets/ruror_12/lucky_symbol/all_club.png"};
inline constexpr AssetGenImage allDiamond{"assets/ruror_12/lucky_symbol/all_diamond.png"};
inline constexpr AssetGenImage allHeart{"assets/ruror_12/lucky_symbol/all_heart.png"};
inline constexpr AssetGenImage allJ{"assets/ruror_12/lucky_symbol/all_j.png"};
inline constexpr AssetGenImage allK{"assets/ruror_12/lucky_symbol/all_k.png"};
inline constexpr AssetGenImage allQ{"assets/ruror_12/lucky_symbol/all_q.png"};
inline constexpr AssetGenImage allSpade{"assets/ruror_12/lucky_symbol/all_spade.png"};
inline constexpr AssetGenImage clubIcon{"assets/ruror_12/lucky_symbol/club_icon.png"};
inline constexpr AssetGenImage diamondIcon{"assets/ruror_12/lucky_symbol/diamond_icon.png"};
inline constexpr AssetGenImage heartIcon{"assets/ruror_12/lucky_symbol/heart_icon.png"};
inline constexpr AssetGenImage spadeIcon{"assets/ruror_12/lucky_symbol/spade_icon.png"};
}  // namespace lucky_symbol

namespace lucky_wheel {
// allImages holds this path as a literal, not through the handle; edit both or lookups and the
// handle drift apart.
inline constexpr AssetGenImage ruror12CenterBg3{
    "assets/ruror_12/lucky_wheel/ruror_12_center_bg_3.png"};

namespace spinner {
inline constexpr AssetGenImage frame{"assets/ruror_12/lucky_wheel/spinner/frame.png"};
inline constexpr AssetGenImage letters{"assets/ruror_12/lucky_wheel/spinner/letters.png"};
inline constexpr AssetGenImage suits{"assets/ruror_12/lucky_wheel/spinner/suits.png"};
}  // namespace spinner
}  // namespace lucky_wheel

namespace ruror_12_cards {
// The three bars share a folder with the cards, so a composed "blue_bar" is found just as a card
// code is. A non-null result shows that the path exists, not that the code named a card.
inline constexpr AssetGenImage blueBar{"assets/ruror_12/ruror_12_cards/blue_bar.png"};
inline constexpr AssetGenImage greenBar{"assets/ruror_12/ruror_12_cards/green_bar.png"};
// With the code "KH", the composed path is "assets/ruror_12/ruror_12_cards/KH.png"; findImage
// passes 226 entries and returns the address of the 227th, the copy of kh. With "kh" it would pass
// all 236 and return nullptr.
inline constexpr AssetGenImage jc{"assets/ruror_12/ruror_12_cards/JC.png"};
inline constexpr AssetGenImage jd{"assets/ruror_12/ruror_12_cards/JD.png"};
inline constexpr AssetGenImage jh{"assets/ruror_12/ruror_12_cards/JH.png"};
inline constexpr AssetGenImage js{"assets/ruror_12/ruror_12_cards/JS.png"};
inline constexpr AssetGenImage kc{"assets/ruror_12/ruror_12_cards/KC.png"};
inline constexpr AssetGenImage kd{"assets/ruror_12/ruror_12_cards/KD.png"};
inline constexpr AssetGenImage kh{"assets/ruror_12/ruror_12_cards/KH.png"};
inline constexpr AssetGenImage ks{"assets/ruror_12/ruror_12_cards/KS.png"};
inline constexpr AssetGenImage qc{"assets/ruror_12/ruror_12_cards/QC.png"};
inline constexpr AssetGenImage qd{"assets/ruror_12/ruror_12_cards/QD.png"};
inline constexpr AssetGenImage qh{"assets/ruror_12/ruror_12_cards/QH.png"};
inline constexpr AssetGenImage qs{"assets/ruror_12/ruror_12_cards/QS.png"};
inline constexpr AssetGenImage redBar{"assets/ruror_12/ruror_12_cards/red_bar.png"};
}  // namespace ruror_12_cards
}  // namespace ruror_12

namespace sound {
// This sound and winSound are .wav; the others are .mp3 or .mpeg. QSoundEffect plays uncompressed
// audio such as WAV, while compressed files need a player such as QMediaPlayer, so a change of
// format here can call for a change in the code that plays it.
inline constexpr AssetGenSound clickSound{"assets/sound/click_sound.wav"};
inline constexpr AssetGenSound coinFallingSound1{"assets/sound/coin_falling_sound1.mpeg"};
inline constexpr AssetGenSound loginChik{"assets/sound/login_chik.mp3"};
// sound::quorlo has a handle of the same name for another recording path. Inside that namespace
// the plain name means the quorlo one, so qualify it wherever the choice matters.
inline constexpr AssetGenSound noMoreBetPlease{"assets/sound/no_more_bet_please.mp3"};
inline constexpr AssetGenSound numSelect{"assets/sound/num_select.mp3"};
// allSounds repeats this path as a literal; a change here has to be made there as well, or
// findSound will know only the old path.
inline constexpr AssetGenSound reruraZodaruWheelSound{
    "assets/sound/rerura_zodaru_wheel_sound.mpeg"};
inline constexpr AssetGenSound ruror12WheelSound{"assets/sound/ruror_12_wheel_sound.mpeg"};
inline constexpr AssetGenSound tripleTabSound1{"assets/sound/triple_tab_sound_1.mp3"};
// The file name starts with a capital, so findSound needs "assets/sound/Unselect.mp3" exactly.
inline constexpr AssetGenSound unselect{"assets/sound/Unselect.mp3"};
inline constexpr AssetGenSound wheelBeepSound{"assets/sound/wheel_beep_sound.mpeg"};
inline constexpr AssetGenSound winSound{"assets/sound/win_sound.wav"};

namespace quorlo {
// Told apart from sound::noMoreBetPlease only by the "quorlo/" folder. Leaving that out of a
// composed path does not fail: it silently finds the other sound.
inline constexpr AssetGenSound noMoreBetPlease{"assets/sound/quorlo/no_more_bet_please.mp3"};
inline constexpr AssetGenSound placeYourBets{"assets/sound/quorlo/place_your_bets.mp3"};
inline constexpr AssetGenSound wheelRunning{"assets/sound/quorlo/wheel_running.mp3"};
inline constexpr AssetGenSound winaudio{"assets/sound/quorlo/winaudio.mp3"};
}  // namespace quorlo
}  // namespace sound

// Every image handle, for pre-caching, lookups by composed path and the resource tests.
inline constexpr std::array<AssetGenImage, 236> allImages{
    plus18,
    authBg,
    dasboardGridBg,
    icon::closeIcon,
    icon::leftDashPolygon,
    icon::lockIcon,
    icon::minimizeIcon,
    icon::rightDashPoylgon,
    lockIcon,
    loginBtn,
    logo::tqLogo,
    lucky_new::dullGreenButton,
    lucky_new::greenButton,
    lucky_new::lButton,
    lucky_new::rButton,
    memberLoginBg,
    memberLoginText,
    quorlo_joker::amount_chip::chip10,
    quorlo_joker::amount_chip::chip100,
    quorlo_joker::amount_chip::chip5,
    quorlo_joker::amount_chip::chip50,
    quorlo_joker::amount_chip::chip500,
    quorlo_joker::amount_chip::bet_chip::chip100,
    quorlo_joker::amount_chip::bet_chip::chip10,
    quorlo_joker::amount_chip::bet_chip::chip500,
    quorlo_joker::amount_chip::bet_chip::chip50,
    quorlo_joker::amount_chip::bet_chip::chip5,
    quorlo_joker::amount_chip::bet_chip::blueBar,
    quorlo_joker::amount_chip::bet_chip::greenBar,
    quorlo_joker::betGridBg,
    quorlo_joker::betSucessfully,
    quorlo_joker::btn::btnBg,
    quorlo_joker::card::jc,
    quorlo_joker::card::jd,
    quorlo_joker::card::jh,
    quorlo_joker::card::js,
    quorlo_joker::card::kc,
    quorlo_joker::card::kd,
    quorlo_joker::card::kh,
    quorlo_joker::card::ks,
    quorlo_joker::card::qc,
    quorlo_joker::card::qd,
    quorlo_joker::card::qh,
    quorlo_joker::card::qs,
    quorlo_joker::gameHistoryBg,
    quorlo_joker::minMaxBg,
    quorlo_joker::noMoreBets,
    quorlo_joker::playWinBg,
    quorlo_joker::quorloBackground,
    quorlo_joker::symbol::allClub,
    quorlo_joker::symbol::allDiamond,
    quorlo_joker::symbol::allHeart,
    quorlo_joker::symbol::allJ,
    quorlo_joker::symbol::allK,
    quorlo_joker::symbol::allQ,
    quorlo_joker::symbol::allSpade,
    quorlo_joker::symbol::clubIcon,
    quorlo_joker::symbol::diamondIcon,
    quorlo_joker::symbol::heartIcon,
    quorlo_joker::symbol::spadeIcon,
    quorlo_joker::text_symbol::x10,
    quorlo_joker::text_symbol::x11,
    quorlo_joker::text_symbol::x12,
    quorlo_joker::text_symbol::x13,
    quorlo_joker::text_symbol::x14,
    quorlo_joker::text_symbol::x15,
    quorlo_joker::text_symbol::x16,
    quorlo_joker::text_symbol::x17,
    quorlo_joker::text_symbol::x18,
    quorlo_joker::text_symbol::x19,
    quorlo_joker::text_symbol::x20,
    quorlo_joker::text_symbol::x2,
    quorlo_joker::text_symbol::x3,
    quorlo_joker::text_symbol::x4,
    quorlo_joker::text_symbol::x5,
    quorlo_joker::text_symbol::x6,
    quorlo_joker::text_symbol::x7,
    quorlo_joker::text_symbol::x8,
    quorlo_joker::text_symbol::x9,
    quorlo_joker::text_symbol::j,
    quorlo_joker::text_symbol::k,
    quorlo_joker::text_symbol::nText,
    quorlo_joker::text_symbol::q,
    quorlo_joker::timerBg,
    quorlo_joker::wheel::blackTopWheel,
    quorlo_joker::wheel::blueWheelBg,
    quorlo_joker::wheel::greenWin,
    quorlo_joker::wheel::luckCardWheelBg,
    quorlo_joker::wheel::redWheel,
    quorlo_joker::wheel::whiteWheel,
    quorlo_joker::youHaveWinBg,
    rerura_zodaru::betBg,
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_alert_left.png"},
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_alert_right.png"},
    rerura_zodaru::betOverlayLeft,
    rerura_zodaru::betOverlayLeft1,
    rerura_zodaru::betOverlayRight,
    rerura_zodaru::betOverlayRight1,
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_alert_left_below.png"},
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_alert_right_below.png"},
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_left_below.png"},
    AssetGenImage{"assets/rerura_zodaru/bet_overlay_right_below.png"},
    rerura_zodaru::chip::coin10,
    rerura_zodaru::chip::coin100,
    rerura_zodaru::chip::coin1000,
    rerura_zodaru::chip::coin2,
    rerura_zodaru::chip::coin20,
    rerura_zodaru::chip::coin5,
    rerura_zodaru::chip::coin500,
    rerura_zodaru::chip::coin50,
    rerura_zodaru::circleBg1,
    rerura_zodaru::close,
    rerura_zodaru::coinSplash2,
    rerura_zodaru::diamondWGif,
    rerura_zodaru::doubleNumBg,
    rerura_zodaru::fadeGold,
    rerura_zodaru::firstWheel,
    rerura_zodaru::gBtnBg,
    rerura_zodaru::goldenBg,
    rerura_zodaru::greenGridBg,
    rerura_zodaru::greenBtn,
    rerura_zodaru::leftBg,
    rerura_zodaru::pinkGridBg,
    rerura_zodaru::pinkBtn,
    rerura_zodaru::placeChipBg,
    rerura_zodaru::playWinBg,
    rerura_zodaru::pointBalanceBg,
    rerura_zodaru::reruraZodaruBg,
    rerura_zodaru::resultBoard,
    AssetGenImage{"assets/rerura_zodaru/result_history_double_triple_bg.png"},
    rerura_zodaru::resultInsideBoard,
    rerura_zodaru::rightBg,
    rerura_zodaru::ruleWheelBg,
    rerura_zodaru::sBtnBg,
    rerura_zodaru::sBtnRight,
    rerura_zodaru::sHBtnBg,
    rerura_zodaru::secondWheel,
    rerura_zodaru::secondsText,
    rerura_zodaru::singleBetBg,
    rerura_zodaru::tCenterCircle,
    rerura_zodaru::thirdWheel,
    rerura_zodaru::timer::orange[0],
    rerura_zodaru::timer::orange[1],
    rerura_zodaru::timer::orange[2],
    rerura_zodaru::timer::orange[3],
    rerura_zodaru::timer::orange[4],
    rerura_zodaru::timer::orange[5],
    rerura_zodaru::timer::orange[6],
    rerura_zodaru::timer::orange[7],
    rerura_zodaru::timer::orange[8],
    rerura_zodaru::timer::orange[9],
    rerura_zodaru::timer::red[0],
    rerura_zodaru::timer::red[1],
    rerura_zodaru::timer::red[2],
    rerura_zodaru::timer::red[3],
    rerura_zodaru::timer::red[4],
    rerura_zodaru::timer::red[5],
    rerura_zodaru::timer::red[6],
    rerura_zodaru::timer::red[7],
    rerura_zodaru::timer::red[8],
    rerura_zodaru::timer::red[9],
    rerura_zodaru::timer::yellow[0],
    rerura_zodaru::timer::yellow[1],
    rerura_zodaru::timer::yellow[2],
    rerura_zodaru::timer::yellow[3],
    rerura_zodaru::timer::yellow[4],
    rerura_zodaru::timer::yellow[5],
    rerura_zodaru::timer::yellow[6],
    rerura_zodaru::timer::yellow[7],
    rerura_zodaru::timer::yellow[8],
    rerura_zodaru::timer::yellow[9],
    rerura_zodaru::tripleNumBg,
    rerura_zodaru::tripleTimerText,
    rerura_zodaru::welcomeBg,
    rerura_zodaru::wheelCenterBg,
    rerura_zodaru::win3,
    rerura_zodaru::winGif,
    rerura_zodaru::winImg,
    rerura_zodaru::winNumberAmountImg,
    ruror_12::betGridBg,
    ruror_12::blancePlayBg,
    ruror_12::luck_bet_chips::chip1,
    ruror_12::luck_bet_chips::chip10,
    ruror_12::luck_bet_chips::chip100,
    ruror_12::luck_bet_chips::chip2,
    ruror_12::luck_bet_chips::chip5,
    ruror_12::luck_bet_chips::chip50,
    ruror_12::luck_bet_chips::chip500,
    ruror_12::luckyBtnBg,
    ruror_12::luckyGameBg,
    ruror_12::luckyGameHistoryBg,
    ruror_12::luckyMinMaxBg,
    ruror_12::lucky_multipl::x10,
    ruror_12::lucky_multipl::x2,
    ruror_12::lucky_multipl::x3,
    ruror_12::lucky_multipl::x4,
    ruror_12::lucky_multipl::x5,
    ruror_12::lucky_multipl::x6,
    ruror_12::lucky_multipl::x7,
    ruror_12::lucky_multipl::x8,
    ruror_12::lucky_multipl::x9,
    ruror_12::lucky_multipl::j,
    ruror_12::lucky_multipl::k,
    ruror_12::lucky_multipl::q,
    ruror_12::lucky_symbol::allClub,
    ruror_12::lucky_symbol::allDiamond,
    ruror_12::lucky_symbol::allHeart,
    ruror_12::lucky_symbol::allJ,
    ruror_12::lucky_symbol::allK,
    ruror_12::lucky_symbol::allQ,
    ruror_12::lucky_symbol::allSpade,
    ruror_12::lucky_symbol::clubIcon,
    ruror_12::lucky_symbol::diamondIcon,
    ruror_12::lucky_symbol::heartIcon,
    ruror_12::lucky_symbol::spadeIcon,
    ruror_12::luckyTimerBg,
    AssetGenImage{"assets/ruror_12/lucky_wheel/ruror_12_center_bg_3.png"},
    ruror_12::lucky_wheel::spinner::frame,
    ruror_12::lucky_wheel::spinner::letters,
    ruror_12::lucky_wheel::spinner::suits,
    ruror_12::ruror_12_cards::jc,
    ruror_12::ruror_12_cards::jd,
    ruror_12::ruror_12_cards::jh,
    ruror_12::ruror_12_cards::js,
    ruror_12::ruror_12_cards::kc,
    ruror_12::ruror_12_cards::kd,
    ruror_12::ruror_12_cards::kh,
    ruror_12::ruror_12_cards::ks,
    ruror_12::ruror_12_cards::qc,
    ruror_12::ruror_12_cards::qd,
    ruror_12::ruror_12_cards::qh,
    ruror_12::ruror_12_cards::qs,
    ruror_12::ruror_12_cards::blueBar,
    ruror_12::ruror_12_cards::greenBar,
    ruror_12::ruror_12_cards::redBar,
    textfiledBg,
};

// The size is written by hand, for this array as for allImages, and must follow the list. A
// sixteenth sound without raising 15 does not compile; a size larger than the list either fails to
// compile or adds blank handles at the end, depending on whether the type can be
// default-constructed. The elements are copies, so &sound::winSound is not the address of the last
// entry. Their order is no numbering to rely on: find an entry by path, not by position.
inline constexpr std::array<AssetGenSound, 15> allSounds{
    sound::unselect,
    sound::clickSound,
    sound::coinFallingSound1,
    sound::loginChik,
    sound::noMoreBetPlease,
    sound::numSelect,
    sound::quorlo::noMoreBetPlease,
    sound::quorlo::placeYourBets,
    sound::quorlo::wheelRunning,
    sound::quorlo::winaudio,
    AssetGenSound{"assets/sound/rerura_zodaru_wheel_sound.mpeg"},
    sound::ruror12WheelSound,
    sound::tripleTabSound1,
    sound::wheelBeepSound,
    sound::winSound,
};

// The handle of a path composed at run time ("assets/ruror_12/ruror_12_cards/" + code + ".png"),
// or nullptr when the catalogue has no such image.
constexpr const AssetGenImage* findImage(std::string_view path) {
  // Iterating by reference is essential: the function returns the address of the element, and with
  // a by-value loop variable that would be the address of a local that is gone on return. The scan
  // is linear, so a hit on textfiledBg, the last entry, or a miss costs 236 comparisons. Code that
  // needs the same image repeatedly can keep the pointer.
  for (const AssetGenImage& image : allImages) {
    // The whole path must match, case included, and it is the relative form: "assets/auth_bg.png"
    // matches, while ":/assets/auth_bg.png" does not. Were a path listed twice, the earlier entry
    // would be returned. The pointer leads into allImages, which lives as long as the program, so
    // nobody frees it; it is not the address of the named handle, so compare paths rather than
    // pointers to tell whether it is authBg.
    if (image.path() == path) return &image;
  }
  // An empty path ends here too, since no entry has one. Callers that compose paths must test for
  // null before using the result.
  return nullptr;
}

// The same search over allSounds, with the same contract: an exact relative path in, a pointer
// into the static array or nullptr out. Images and sounds are separate catalogues, so an image
// path passed here is never found.
constexpr const AssetGenSound* findSound(std::string_view path) {
  // In the loop, plain sound is the current array element, not the namespace of that name. It has
  // to stay a reference, because its address is returned.
  for (const AssetGenSound& sound : allSounds) {
    // The folder is part of the comparison: "assets/sound/no_more_bet_please.mp3" stops at the
    // fifth entry, and "assets/sound/quorlo/no_more_bet_please.mp3" at the seventh.
    if (sound.path() == path) return &sound;
  }
  return nullptr;
}

// Lets callers pass a string literal. Without this overload a literal could convert equally well
// to std::string_view or, where Qt's implicit conversion from char* is enabled, to QString, and
// the call would be ambiguous; an exact match on const char* settles it.
constexpr const AssetGenImage* findImage(const char* path) {
  // The view measures the string up to its terminator, so path must be non-null and
  // null-terminated. Naming string_view explicitly selects the scanning overload; passing path on
  // as it is would call this function again without end.
  return findImage(std::string_view(path));
}

// For paths built with QString. It is inline but not constexpr because the conversion to UTF-8
// happens at run time and allocates, so a lookup repeated in a hot path is better done once and
// its pointer kept.
inline const AssetGenImage* findImage(const QString& path) {
  // The bytes need a named owner: string_view does not own what it points to, and a view of a
  // temporary QByteArray stored for a later statement would dangle. The pointer returned refers to
  // allImages, not to these bytes, so it stays valid once they are destroyed.
  const QByteArray utf8 = path.toUtf8();
  // Passing the size spares a search for the terminator and keeps a path with an embedded null
  // character from matching on its first part alone. The cast is needed because Qt sizes are
  // signed and string_view's are not; a size is never negative, so the value is kept. A null or
  // empty QString gives a view of length 0 and hence nullptr.
  return findImage(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// Keeps a call such as findSound("assets/sound/win_sound.wav") from being ambiguous between the
// string_view and QString overloads. A null pointer is not allowed.
constexpr const AssetGenSound* findSound(const char* path) {
  return findSound(std::string_view(path));
}

// The QString counterpart for sounds; it differs from the image version only in the array that is
// searched in the end.
inline const AssetGenSound* findSound(const QString& path) {
  // Kept in a local so that the view passed below has live bytes for the whole search.
  const QByteArray utf8 = path.toUtf8();
  // The explicit string_view leads to the scanning overload, and the result points into allSounds,
  // so it outlives both path and utf8.
  return findSound(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace tamvi::assets
