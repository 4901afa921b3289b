/*
 * Gives each event a compile-time text constant and gathers the same constants in kAll, in the
 * order of their declarations. A caller can pass a constant wherever a C string is wanted, and
 * code that has to walk through the events can use kAll. The two are tied by hand: a new event
 * needs its constant, its entry in kAll and a larger array size. Because the constants are inline,
 * each is one object for the whole program, and kAll's pointers are the addresses of those
 * objects.
 */
#pragma once
#include <array>

// Names of the analytics events the game reports. They go to the platform SDK wrapper's
// event call, which sends nothing, so no event leaves the device.
namespace RX::AnalyticsEvent {

// An array rather than a pointer, so sizeof includes the closing zero: 13 here for 12 letters.
// Compare events by their characters, for example through std::string_view, since == on two of
// these compares addresses.
inline constexpr const char kFirstAppOpen[] = "FirstAppOpen";  // first title run (then "TraceRun" is stored)
inline constexpr const char kGuestLogin[] = "GuestLogin";      // entering the game on first entry
inline constexpr const char kGameStart[] = "GameStart";        // entering the game
inline constexpr const char kResourceDownloadEnd[] = "ResourceDowloadEnd";  // the name as the reports know it
inline constexpr const char kCompleteAgreement[] = "CompleteAgreement";     // never sent
inline constexpr const char kEquipGear[] = "EquipGear";
inline constexpr const char kLevelupBOX[] = "LevelupBOX";
inline constexpr const char kBoxLv1[] = "BoxLv1";
inline constexpr const char kBoxLv2[] = "BoxLv2";
inline constexpr const char kBoxLv3[] = "BoxLv3";
inline constexpr const char kBoxLv4[] = "BoxLv4";
inline constexpr const char kBoxLv5[] = "BoxLv5";
inline constexpr const char kBoxLv6[] = "BoxLv6";
inline constexpr const char kBoxLv7[] = "BoxLv7";
inline constexpr const char kBoxLv8[] = "BoxLv8";
inline constexpr const char kBoxLv9[] = "BoxLv9";
inline constexpr const char kBoxLv10[] = "BoxLv10";
// The text has a hyphen, which an identifier cannot hold, so the text cannot be derived from the
// constant's name.
inline constexpr const char kClear1_1[] = "Clear1-1";
inline constexpr const char kOpenShop[] = "OpenShop";
inline constexpr const char kOpenSkill[] = "OpenSkill";
inline constexpr const char kOpenAutoBox[] = "OpenAutoBox";
inline constexpr const char kLinkAccount[] = "Link_Account";
inline constexpr const char kPaying[] = "Paying";
// The numbers in this group do not ascend (0078 is followed by 0056) and kAll keeps the same
// order, so a lookup in kAll has to be a linear search.
inline constexpr const char kIAP_0070[] = "IAP_0070";
inline constexpr const char kIAP_0075[] = "IAP_0075";
inline constexpr const char kIAP_0078[] = "IAP_0078";
inline constexpr const char kIAP_0056[] = "IAP_0056";
inline constexpr const char kIAP_0057[] = "IAP_0057";
inline constexpr const char k1stJob[] = "1st_Job";
// Levels 1 to 10 each have an event, then every fifth level up to 60. A name put together from a
// level in between, such as "CharLv11", matches no entry of kAll.
inline constexpr const char kCharLv1[] = "CharLv1";
inline constexpr const char kCharLv2[] = "CharLv2";
inline constexpr const char kCharLv3[] = "CharLv3";
inline constexpr const char kCharLv4[] = "CharLv4";
inline constexpr const char kCharLv5[] = "CharLv5";
inline constexpr const char kCharLv6[] = "CharLv6";
inline constexpr const char kCharLv7[] = "CharLv7";
inline constexpr const char kCharLv8[] = "CharLv8";
inline constexpr const char kCharLv9[] = "CharLv9";
inline constexpr const char kCharLv10[] = "CharLv10";
inline constexpr const char kCharLv15[] = "CharLv15";
inline constexpr const char kCharLv20[] = "CharLv20";
inline constexpr const char kCharLv25[] = "CharLv25";
inline constexpr const char kCharLv30[] = "CharLv30";
inline constexpr const char kCharLv35[] = "CharLv35";
inline constexpr const char kCharLv40[] = "CharLv40";
inline constexpr const char kCharLv45[] = "CharLv45";
inline constexpr const char kCharLv50[] = "CharLv50";
inline constexpr const char kCharLv55[] = "CharLv55";
inline constexpr const char kCharLv60[] = "CharLv60";
// Rewarded ads watched for a purpose.
inline constexpr const char kAdFarmStorage[] = "AD_FarmStorage";
inline constexpr const char kAdDIAMine[] = "AD_DIAMine";
inline constexpr const char kAdWitchHouse[] = "AD_WitchHouse";
inline constexpr const char kAdMaginstone[] = "AD_Maginstone";
inline constexpr const char kAdLifeTree[] = "AD_LifeTree";
inline constexpr const char kAdCastle[] = "AD_Castle";
inline constexpr const char kAdTrialDungeon[] = "AD_TrialDungeon";
inline constexpr const char kAdLab[] = "AD_Lab";
inline constexpr const char kAdExploration[] = "AD_Exploration";
// The text begins with "AT_", so a filter on the prefix "AD_" passes over this event while it
// finds the others of this group.
inline constexpr const char kAtThorStorage[] = "AT_ThorStorage";
inline constexpr const char kAdDrawTamsel[] = "AD_DrawTamsel";
inline constexpr const char kAdDrawSkill[] = "AD_DrawSkill";

// The size is written out: 61 entries for 61 constants. One entry too many does not compile, but
// one too few does and leaves a null pointer at the end, which a loop over the names would then
// read as a string.
inline constexpr std::array<const char*, 61> kAll = {
    kFirstAppOpen,
    kGuestLogin,
    kGameStart,
    kResourceDownloadEnd,
    kCompleteAgreement,
    kEquipGear,
    kLevelupBOX,
    kBoxLv1,
    kBoxLv2,
    kBoxLv3,
    kBoxLv4,
    kBoxLv5,
    kBoxLv6,
    kBoxLv7,
    kBoxLv8,
    kBoxLv9,
    kBoxLv10,
    kClear1_1,
    kOpenShop,
    kOpenSkill,
    kOpenAutoBox,
    kLinkAccount,
    kPaying,
    kIAP_0070,
    kIAP_0075,
    kIAP_0078,
    kIAP_0056,
    kIAP_0057,
    k1stJob,
    kCharLv1,
    kCharLv2,
    kCharLv3,
    kCharLv4,
    kCharLv5,
    kCharLv6,
    kCharLv7,
    kCharLv8,
    kCharLv9,
    kCharLv10,
    kCharLv15,
    kCharLv20,
    kCharLv25,
    kCharLv30,
    kCharLv35,
    kCharLv40,
    kCharLv45,
    kCharLv50,
    kCharLv55,
    kCharLv60,
    kAdFarmStorage,
    kAdDIAMine,
    kAdWitchHouse,
    kAdMaginstone,
    kAdLifeTree,
    kAdCastle,
    kAdTrialDungeon,
    kAdLab,
    kAdExploration,
    kAtThorStorage,
    kAdDrawTamsel,
    kAdDrawSkill,
};

}  // namespace RX::AnalyticsEvent
