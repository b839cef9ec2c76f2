// The save file on a late-game tree (200 farms, 60 managers): serialize, parse,
// the calling thread's share of a commit handed to the writer thread (without
// and with the rolling backups), and, in
// the same run, .NET's BinaryFormatter (Mono) doing the same through the C#
// harness of the interop tests, which is built here on the fly with mcs.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/game/save/save_trees.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/backups.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const slime::SaveData& Tree() {
    static const slime::SaveData tree = slime::test::LateGameTree();
    return tree;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_Serialize(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = slime::WriteSaveData(Tree());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state) {
    auto bytes = slime::WriteSaveData(Tree());
    for (auto _ : state) {
        auto tree = slime::ReadSaveData(bytes);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

// The same tree with every manager's name and effect text its own (over a
// hundred distinct strings in the file).
void BM_ParseDistinctNames(benchmark::State& state) {
    slime::SaveData tree = Tree();
    int n = 0;
    for (auto* list : {&tree.managerFarm.managers, &tree.managerElevator.managers, &tree.managerStorage.managers})
        for (auto& m : *list) {
            m.nameManager = "Manager " + std::to_string(++n);
            m.nameFactorEffect = "x" + std::to_string(n);
        }
    auto bytes = slime::WriteSaveData(tree);
    for (auto _ : state) {
        auto read = slime::ReadSaveData(bytes);
        benchmark::DoNotOptimize(read);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseDistinctNames)->Unit(benchmark::kMicrosecond);

// The parse's two halves: the record grammar into the generic graph alone,
// and building the tree's amounts from their stored words alone.
void BM_ParseGraphOnly(benchmark::State& state) {
    auto bytes = slime::WriteSaveData(Tree());
    slime::nrbf::Graph graph;
    slime::nrbf::ParseError error;
    for (auto _ : state) {
        bool ok = slime::nrbf::ParseNrbf(bytes, graph, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ParseGraphOnly)->Unit(benchmark::kMicrosecond);

void BM_BuildAmounts(benchmark::State& state) {
    std::vector<std::pair<int, std::vector<uint32_t>>> stored;
    auto keep = [&](const slime::BigInteger& v) { stored.emplace_back(v.Sign(), v.MagnitudeWords()); };
    const slime::SaveData& t = Tree();
    keep(t.allGold);
    keep(t.superCash);
    for (const auto& f : t.farmSaveDatas) {
        for (const auto* v : {&f.miningSpeed, &f.percentMiningSpeed, &f.workerCapacity, &f.percentWorkerCapacity,
                              &f.priceUpgradeFarm, &f.farmGoldSecond})
            keep(*v);
    }
    std::vector<slime::BigInteger> built(stored.size());
    for (auto _ : state) {
        for (size_t i = 0; i < stored.size(); ++i)
            built[i] = slime::BigInteger::FromSignAndWords(stored[i].first, stored[i].second);
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["amounts"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_BuildAmounts)->Unit(benchmark::kMicrosecond);

// What a commit costs the frame: serializing the tree and handing the bytes
// to the writer thread, which writes, flushes and renames in the background.
void BM_CommitOnCallingThread(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("slimemine-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<double> frame, handOff;
    {
        slime::AsyncSaveWriter writer(dir / "SaveData.dat");
        for (auto _ : state) {
            auto t0 = Clock::now();
            auto bytes = slime::WriteSaveData(Tree());
            auto t1 = Clock::now();
            writer.Submit(std::move(bytes));
            auto t2 = Clock::now();
            frame.push_back(Micros(t2 - t0));
            handOff.push_back(Micros(t2 - t1));
        }
        writer.Flush();
        state.counters["disk_writes"] = static_cast<double>(writer.WrittenCount());
    }
    fs::remove_all(dir);
    state.counters["frame_p50_us"] = Percentile(frame, 0.5);
    state.counters["frame_p99_us"] = Percentile(frame, 0.99);
    state.counters["handoff_p50_us"] = Percentile(handOff, 0.5);
    state.counters["handoff_p99_us"] = Percentile(handOff, 0.99);
}
BENCHMARK(BM_CommitOnCallingThread)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same commit with the rolling backups on, at their worst: every commit
// ten minutes after the last, so a backup is due each time. The calling
// thread only asks (the keeper's due check); the writer thread reads the save
// back and writes the backup. Read beside BM_CommitOnCallingThread of the same run.
void BM_CommitWithBackupsDue(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("slimemine-bench-backups-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<double> frame;
    slime::SaveData tree = Tree();
    {
        slime::BackupKeeper keeper(dir);
        slime::AsyncSaveWriter writer(dir / "SaveData.dat");
        writer.SetAfterWrite([&keeper](std::span<const uint8_t> bytes) { keeper.AfterWrite(bytes); });
        for (auto _ : state) {
            auto t0 = Clock::now();
            tree.dateTimeDisableApllication = tree.dateTimeDisableApllication.AddSeconds(600);
            keeper.OnCommit(tree.dateTimeDisableApllication);
            writer.Submit(slime::WriteSaveData(tree));
            frame.push_back(Micros(Clock::now() - t0));
        }
        writer.Flush();
        state.counters["disk_writes"] = static_cast<double>(writer.WrittenCount());
        state.counters["backups_taken"] = static_cast<double>(keeper.TakenCount());
    }
    fs::remove_all(dir);
    state.counters["frame_p50_us"] = Percentile(frame, 0.5);
    state.counters["frame_p99_us"] = Percentile(frame, 0.99);
}
BENCHMARK(BM_CommitWithBackupsDue)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The texts a commit makes of the gold (the gold tracker's analytics amount, the
// wallet's label) for a balance of a thousand digits and of 15 million words
// (a 60 MB save): only the leading digits are worked out, never the whole number.
void BM_CommitTextsOfTheGold(benchmark::State& state) {
    const std::vector<uint32_t> words(static_cast<size_t>(state.range(0)), 0x9e3779b9u);
    const slime::BigInteger gold = slime::BigInteger::FromSignAndWords(1, words);
    const slime::BigInteger last = gold - slime::BigInteger(1500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(slime::MathVuruzIzad::GetInCash(gold));
        benchmark::DoNotOptimize(slime::MathVuruzIzad::GetSuffix(gold));
        benchmark::DoNotOptimize(slime::MathVuruzIzad::ReturnProcessedNumber(gold));
        benchmark::DoNotOptimize(slime::MathVuruzIzad::ReturnProcessedNumber(last));
    }
}
BENCHMARK(BM_CommitTextsOfTheGold)->Arg(104)->Arg(15'000'000)->Unit(benchmark::kMicrosecond);

// For comparison: the synchronous crash-safe commit the writer thread does.
void BM_SynchronousCommit(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("slimemine-bench-sync-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<double> t;
    for (auto _ : state) {
        auto t0 = Clock::now();
        slime::WriteFileAtomically(dir / "SaveData.dat", slime::WriteSaveData(Tree()));
        t.push_back(Micros(Clock::now() - t0));
    }
    fs::remove_all(dir);
    state.counters["p50_us"] = Percentile(t, 0.5);
    state.counters["p99_us"] = Percentile(t, 0.99);
}
BENCHMARK(BM_SynchronousCommit)->Unit(benchmark::kMicrosecond)->Iterations(300);

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        if (::pclose(p) != 0) out.clear();
    }
    return out;
}

double Field(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\": ");
    return at == std::string::npos ? 0 : std::stod(json.substr(at + key.size() + 4));
}

// Ours and BinaryFormatter's medians side by side, in one run.
void BM_SideBySideWithBinaryFormatter(benchmark::State& state) {
    fs::path interop = fs::path(__FILE__).parent_path().parent_path() / "tests" / "interop";
    fs::path dir = fs::temp_directory_path() / ("slimemine-bench-mono-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string build = "mcs -nologo -target:library -out:" + (dir / "Assembly-CSharp.dll").string() +
                        " -r:System.Numerics.dll " + (interop / "SaveRecords.cs").string() + " && mcs -nologo -out:" +
                        (dir / "SaveHarness.exe").string() + " -r:" + (dir / "Assembly-CSharp.dll").string() +
                        " -r:System.Numerics.dll " + (interop / "SaveHarness.cs").string() + " && echo ok";
    if (Run(build).find("ok") == std::string::npos) {
        state.SkipWithError("cannot build the C# harness (is Mono installed?)");
        fs::remove_all(dir);
        return;
    }
    std::ofstream(dir / "tree.json") << slime::SaveDataToJsonText(Tree()) << std::flush;
    // The same tree as BinaryFormatter writes it (each string stored on its
    // own), read by us beside our own file.
    std::vector<uint8_t> dotnetBytes;
    if (Run("mono " + (dir / "SaveHarness.exe").string() + " write " + (dir / "tree.json").string() + " " +
            (dir / "tree_dotnet.dat").string() + " && echo ok")
            .find("ok") != std::string::npos) {
        std::ifstream in(dir / "tree_dotnet.dat", std::ios::binary);
        dotnetBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (dotnetBytes.empty() || !slime::ReadSaveData(dotnetBytes)) {
        state.SkipWithError("the C# harness wrote no readable save");
        fs::remove_all(dir);
        return;
    }
    const int rounds = 200;
    std::string dotnet;
    std::vector<double> write, read, readDotnetFile;
    auto bytes = slime::WriteSaveData(Tree());
    for (auto _ : state) {
        dotnet = Run("mono " + (dir / "SaveHarness.exe").string() + " bench " + (dir / "tree.json").string() + " " +
                     std::to_string(rounds));
        // Like the harness: all writes, then all reads.
        for (int i = 0; i < rounds; ++i) {
            auto t0 = Clock::now();
            auto out = slime::WriteSaveData(Tree());
            write.push_back(Micros(Clock::now() - t0));
            benchmark::DoNotOptimize(out.data());
        }
        for (int i = 0; i < rounds; ++i) {
            auto t0 = Clock::now();
            auto tree = slime::ReadSaveData(bytes);
            read.push_back(Micros(Clock::now() - t0));
            benchmark::DoNotOptimize(tree);
        }
        for (int i = 0; i < rounds; ++i) {
            auto t0 = Clock::now();
            auto tree = slime::ReadSaveData(dotnetBytes);
            readDotnetFile.push_back(Micros(Clock::now() - t0));
            benchmark::DoNotOptimize(tree);
        }
    }
    fs::remove_all(dir);
    double dotnetWrite = Field(dotnet, "serialize_us"), dotnetRead = Field(dotnet, "parse_us");
    double ourWrite = Percentile(write, 0.5), ourRead = Percentile(read, 0.5);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["dotnet_bytes"] = Field(dotnet, "bytes");
    state.counters["ours_serialize_us"] = ourWrite;
    state.counters["dotnet_serialize_us"] = dotnetWrite;
    state.counters["serialize_x_faster"] = dotnetWrite / ourWrite;
    state.counters["ours_parse_us"] = ourRead;
    state.counters["dotnet_parse_us"] = dotnetRead;
    state.counters["parse_x_faster"] = dotnetRead / ourRead;
    double ourReadDotnetFile = Percentile(readDotnetFile, 0.5);
    state.counters["dotnet_file_bytes"] = static_cast<double>(dotnetBytes.size());
    state.counters["ours_parse_dotnet_file_us"] = ourReadDotnetFile;
    state.counters["parse_dotnet_file_x_faster"] = dotnetRead / ourReadDotnetFile;
}
BENCHMARK(BM_SideBySideWithBinaryFormatter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
