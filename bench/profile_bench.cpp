// Loading and saving a fully populated player profile, against the 16.7 ms of one frame at 60 Hz:
// saves happen on the main thread between screens, so a save should cost a small part of a frame.
// "percent_of_frame" is the wall time of one load or save as a share of 16.7 ms.
#include "profile/CharacterThemes.h"
#include "profile/Characters.h"
#include "profile/GameDataInfo.h"
#include "profile/Helmets.h"
#include "profile/Upgrades.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace lanebound;

std::string Resource(const char* relative) {
    std::ifstream in(std::string(LANEBOUND_RESOURCES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A profile folder of its own, removed when the benchmark ends.
struct BenchFolder {
    BenchFolder()
        : path(std::filesystem::temp_directory_path() / ("lanebound-profile-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// A long-time player: every character and theme owned, every counter used, pending rewards queued.
void FillLikeAVeteran(GameDataInfo& profile) {
    profile.SetAmountOfCoins(987654);
    profile.SetAmountOfKeys(321);
    profile.SetAmountOfFragments(77);
    profile.SetHighestScore(2345678);
    profile.CurrentMissionSet = 27;
    profile.SetCurrentMissionSetProgress({120, 45, 3});
    profile.SetPendingTopRunList("1,99000,NL,Mira;2,98000,DE,Jonas;3,97000,FR,Lea;4,96000,US,Sam;5,95000,JP,Aki");
    profile.SetTopRunData("{\"country\":\"NL\",\"week\":\"2024-10\",\"gold\":3,\"silver\":5,\"bronze\":8,\"nick\":\"Mira\"}");
    for (int i = 0; i < GameDataInfo::NUMBER_OF_ACHIEVEMENTS; ++i) {
        profile.SetAchievementProgress(i, 1000 + i);
        profile.SetAchievementReward(i, true);
    }
    for (const auto& [type, model] : Characters::characterData) {
        profile.CollectCharacterPrice(type, model.Price);
        for (const auto& attribute : model.attributes) profile.SetCurrentCharacterAttributeTier(type, attribute.type, attribute.max);
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(type);
        for (int index = 1; themes && index <= static_cast<int>(themes->size()); ++index) profile.UnlockCharacterTheme(type, index);
        profile.SetLastSelectedTheme(type, 1);
    }
    for (const auto& [type, helm] : Helmets::helmData) profile.UnlockHelmet(type);
    std::vector<CelebrationReward>& pending = profile.MutablePendingRewards();
    for (int i = 0; i < 12; ++i) {
        CelebrationReward reward;
        reward.celebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
        reward.rewardType = CelebrationRewardType::character;
        reward.characterType = static_cast<Characters::CharacterType>(i % 9);
        reward.Uid = 638000000000000000 + i;
        pending.push_back(reward);
    }
    for (PropType stock : {PropType::helmet, PropType::headsprint, PropType::scorebooster}) profile.IncreaseUpgradeAmount(stock, 9);
    for (AttributeType token : {AttributeType::CM, AttributeType::DM, AttributeType::DC, AttributeType::FP}) {
        profile.IncreaseAttributeTokensAmount(token, 40);
    }
}

struct VeteranProfile {
    VeteranProfile() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        Characters::LoadFromText(Resource("Text/Characters/data.json"));
        CharacterThemes::LoadFromText(Resource("Text/Characters/themes.json"));
        Helmets::LoadFromText(Resource("Text/Helm.json"), Resource("Text/HelmOrder.json"));
        Upgrades::LoadFromText(Resource("Text/Upgrades.json"));
        profile = std::make_unique<GameDataInfo>(folder.path);
        FillLikeAVeteran(*profile);
        profile->Save();
    }
    BenchFolder folder;
    std::unique_ptr<GameDataInfo> profile;
};

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Times the loop body by the wall clock and reports its share of a frame.
template <typename Body>
void RunTimed(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perIteration = elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["percent_of_frame"] = 100.0 * perIteration / FRAME_SECONDS;
}

void BM_ProfileLoad(benchmark::State& state) {
    VeteranProfile veteran;
    RunTimed(state, [&] {
        veteran.profile->Load();
        benchmark::DoNotOptimize(veteran.profile->amountOfCoins());
    });
    state.counters["payload_bytes"] = static_cast<double>(veteran.profile->EncodePayload().size());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Two slot files, each through a temp file, fsync and rename.
void BM_ProfileSave(benchmark::State& state) {
    VeteranProfile veteran;
    RunTimed(state, [&] {
        veteran.profile->SetAmountOfCoins(veteran.profile->amountOfCoins() + 1);
        benchmark::DoNotOptimize(veteran.profile->Save());
    });
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same save in a data folder that also holds 100,000 files of other names: a save looks up
// only the slot names it needs, so the folder's size must not show in the time.
void BM_ProfileSaveInACrowdedFolder(benchmark::State& state) {
    VeteranProfile veteran;
    for (int i = 0; i < 100000; ++i) std::ofstream(veteran.folder.path / ("other-" + std::to_string(i)));
    RunTimed(state, [&] {
        veteran.profile->SetAmountOfCoins(veteran.profile->amountOfCoins() + 1);
        benchmark::DoNotOptimize(veteran.profile->Save());
    });
}
BENCHMARK(BM_ProfileSaveInACrowdedFolder)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(50);

// The in-memory part of a save: every key to text and the payload bytes.
void BM_ProfileEncode(benchmark::State& state) {
    VeteranProfile veteran;
    RunTimed(state, [&] { benchmark::DoNotOptimize(veteran.profile->EncodePayload()); });
}
BENCHMARK(BM_ProfileEncode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
