// The talk lines. This file alone is compiled to code page 932 ("～" 81 60, "…" 81 63, "　" 81 40).
#include "plugin/talk_text.h"

// The include above is needed for linkage as well as for checking: a const array at namespace
// scope is internal to its file unless an extern declaration comes first. The header gives no
// array bounds, so other files cannot take a list's size, and the closing nullptr is the one mark
// of its end.
const char* const TALK_TUMO_AFTER_RIICHI[] = {"やっとやっと", "オイラの十八番の", "一発芸が出ましたねぇ", nullptr};
const char* const TALK_CHASE_CLICK[] = {"チッ", nullptr};
const char* const TALK_LATE_RIICHI[] = {"ここで甘く打たないのが", "俺流なんだよね", nullptr};
const char* const TALK_QUICK_THREE_RIICHI[] = {"参ったね", "瞬く間の３リーかよ", nullptr};
const char* const TALK_STUCK_THREE_RIICHI[] = {"さっそく手詰まり", nullptr};

// The "～" has to stay U+FF5E. The similar wave dash U+301C has no place in Microsoft's code page
// 932 table.
const char* const TALK_SECOND_NOT_GIVING_UP[] = {"ふ～ん", "あきらめちゃいないの？", nullptr};
const char* const TALK_STREAK_RIICHI[] = {"こうなるもんだよなぁ、", "麻雀って", nullptr};
const char* const TALK_EARLY_DORA_TOP[] = {"早くもドラ切りかい", nullptr};
const char* const TALK_EARLY_DORA_BOLD[] = {"ふーん、ずいぶん強気だな", nullptr};
const char* const TALK_CHI_PAST_RIICHI[] = {"ち～って言いたいのは", "こっちだぜ", "大人しくしとけよ！", nullptr};

const char* const TALK_RON_ON_FRESH_RIICHI[] = {"強打したって当たるもんは", "当たるんだよね", nullptr};
const char* const TALK_CHASE_REFUSED[] = {"いやいや", "俺こそ一発だよ", nullptr};
const char* const TALK_GUEST_WIND_PON[] = {"先は地獄の", "オタ風下りポンってね", nullptr};
const char* const TALK_LINE_UP[] = {"さあさあ並ぶよ並ぶぜ…！", nullptr};
const char* const TALK_CALL_EVERYTHING[] = {"とりあえず", "鳴けるとこは全部", "鳴いちゃいましょうかね", nullptr};
const char* const TALK_MOVE_HAND[] = {"身体と一緒で", "手牌は動けるときに", "動かしたほうがいいか", nullptr};

const char* const TALK_LONG_DEALER_STREAK[] = {"随分停車しちまったから", "あとは新幹線のぞみで", "行きましょうかね",
                                               nullptr};
// The count is part of the text, with no %d to fill, so the line fits a second repeat and no
// other.
const char* const TALK_REPEAT[] = {"さあ２本場行こうか", nullptr};
const char* const TALK_LAST_PUSHED_ON[] = {"やるねぇアンタ", "トップからの直取りで", "ラスを押し付けかい", nullptr};
const char* const TALK_MY_TURN_NEXT[] = {"クッ", "だから麻雀は面白いってね", "今度はオイラの番って", "ことだよな",
                                         nullptr};

const char* const TALK_CALLS_ALL_ROUND[] = {"バカポンで始まり", "バカポンで終わる麻雀", "ってのも時には", "イイっしょ",
                                            nullptr};
const char* const TALK_ENGINE_STARTED[] = {"な～んか", "エンジンかかっちゃった", "みたいっスね", nullptr};
const char* const TALK_THANKS_FOR_1000[] = {"1000点でごっさんです", nullptr};
const char* const TALK_BIG_RON[] = {"アチャー、出ちゃったよ", nullptr};
const char* const TALK_LAST_ROUND_JUMP[] = {"おっとそれなら", "出どころは悪ィが２人", "ごぼう抜きのラストかな", nullptr};
const char* const TALK_BINGO[] = {"ビンゴ！", nullptr};
const char* const TALK_UNEXPECTED_TUMO[] = {"今度はダメだと", "思っちゃったんだけどねえ", "こんなのツモっちゃったよ",
                                            nullptr};
const char* const TALK_DEALER_PAID_THREE_X[] = {"親っかぶりさせてゴメン", "三倍満まで行っての", nullptr};
const char* const TALK_POINTS_FORMAT[] = {"%d　%dっス", nullptr};
// Takes one int, so 4000 gives "4000オールに". The sentence is left open and TALK_ALL_TAIL completes
// it.
const char* const TALK_ALL_FORMAT[] = {"%dオールに", nullptr};
const char* const TALK_ALL_TAIL[] = {"なっちゃったね", nullptr};
const char* const TALK_BIG_FIRST_HAND[] = {"悪いねぇ", "初っ端から", "こんなデケぇ手で", nullptr};
const char* const TALK_IMPOSSIBLE[] = {"あり・えない", nullptr};
const char* const TALK_FALLEN_HEAD[] = {"あらら　もっと安い手に", "してくれなきゃぁ", nullptr};
const char* const TALK_FALLEN_AMOUNT_FORMAT[] = {"%dも打ったら", nullptr};
// The number is a place counted from 1, so a placing that counts from 0 needs 1 added: 3 becomes
// "4着".
const char* const TALK_FALLEN_RANK_FORMAT[] = {"%d着に転落っすよ", nullptr};
const char* const TALK_ODD_WAIT[] = {"オーマイガッド！", "なんだよその腐れバッタ", nullptr};
// A loss of 24000 also reaches this list's 12000 floor, so TALK_IMPOSSIBLE has to be tested first.
const char* const TALK_TOO_EXPENSIVE[] = {"高過ぎだっつうの", nullptr};
const char* const TALK_DEALT_IN[] = {"クッ……", nullptr};
const char* const TALK_WELL_DONE[] = {"やるじゃねぇか", nullptr};
const char* const TALK_ROUGH_START[] = {"前途多難だねぇこりゃ～", nullptr};
const char* const TALK_STRONG_TOP[] = {"クッ", "ほとほと逞し過ぎや", "しないかい…", nullptr};
const char* const TALK_DEALER_NEXT[] = {"やるジャン", "さぁ俺も親で続くか", nullptr};
const char* const TALK_MINUS_LUCK[] = {"あーあ　みんな運が", "強くてまいっちゃうよ", nullptr};
const char* const TALK_MINUS_POWER[] = {"あーあ　俺の力は", "相手を見るからなぁ", nullptr};

// This list and the next exclude each other: one needs first place, the other a lost lead.
const char* const TALK_HARD_WON_TOP[] = {"トップ取るのに　こんなに", "エネルギーがいるもんかね", nullptr};
const char* const TALK_OVERTAKEN[] = {"カハーッ、捲くられたかぁ", "トップってなかなか", "取れないもんだなぁ", nullptr};
