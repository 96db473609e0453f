// Kills saves of one song file at random moments and counts what each kill left: a file that
// is neither the old nor the new song (right after the kill, and once the next open has put
// back what an interrupted in-place save cut), and files left behind (right after the kill,
// and after the next open, and after the next save). bench/killed_saves.sh runs it on every road a save takes.
//
//   killed_saves --road NAME --file PATH [--trials N] [--lines N] [--named] [--user UID]
//                [--seed N]
//
// --named makes saves use named temporary files, as on file systems without unnamed ones;
// --user saves as that user (the script starts it as the superuser). The exit status is 0 only
// when no file was mixed after its next open and none was left behind after the next save.

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "midi/SafeFile.h"

namespace {

namespace fs = std::filesystem;

// A song of Lines tab lines; the two versions differ in every line and in length.
std::string Song(int Lines, bool Second)
{
    std::string text = "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 4\r\n*ZTEMPOZ: 120\r\n";
    char line[64];
    for (int i = 0; i < Lines; ++i) {
        if (Second)
            std::snprintf(line, sizeof line, "C, x, 3, 2, 0, 1, E ; new %05d\r\n", i);
        else
            std::snprintf(line, sizeof line, "G, 0, 2, 3, x, Q ; %05d\r\n", i);
        text += line;
    }
    return text;
}

std::string Contents(const std::string& Path)
{
    std::vector<uint8_t> bytes;
    ReadFileContents(Path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::set<std::string> Files(const fs::path& Folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(Folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory())
            names.insert(it->path().string());
    return names;
}

struct TFolders {
    std::vector<fs::path> Watched;
    std::set<std::string> Before;

    std::set<std::string> Now() const
    {
        std::set<std::string> all;
        for (const fs::path& f : Watched)
            all.merge(Files(f));
        return all;
    }
    size_t Extra() const
    {
        size_t extra = 0;
        for (const std::string& name : Now())
            extra += Before.count(name) == 0;
        return extra;
    }
};

double SaveMicroseconds(const std::string& Path, const std::string& Text)
{
    const auto start = std::chrono::steady_clock::now();
    if (!SaveFileContents(Path, Text).Ok()) {
        std::perror("save");
        std::exit(2);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::string road = "save", file;
    int trials = 200, lines = 10000;
    bool named = false;
    long user = -1;
    unsigned seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--named") {
            named = true;
            continue;
        }
        if (!value) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return 2;
        }
        ++i;
        if (a == "--road")
            road = value;
        else if (a == "--file")
            file = value;
        else if (a == "--trials")
            trials = std::atoi(value);
        else if (a == "--lines")
            lines = std::atoi(value);
        else if (a == "--user")
            user = std::atol(value);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (file.empty() || trials < 1 || lines < 1) {
        std::fprintf(stderr,
            "usage: %s --road NAME --file PATH [--trials N] [--lines N] [--named] [--user UID]\n", argv[0]);
        return 2;
    }
    if (user >= 0) {
        const auto id = static_cast<uid_t>(user);
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) {
            std::perror("setuid");
            return 2;
        }
    }
    AllowUnnamedTemporaries(!named);

    const std::string texts[2] = {Song(lines, false), Song(lines, true)};
    int current = 0;
    SaveMicroseconds(file, texts[current]);
    TFolders folders;
    folders.Watched.push_back(fs::path(file).parent_path());
    if (const char* data = std::getenv("XDG_DATA_HOME"))
        folders.Watched.emplace_back(data);
    folders.Before = folders.Now();

    // How long a whole save takes here; the kills fall anywhere in it and a little beyond.
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        current = 1 - current;
        times.push_back(SaveMicroseconds(file, texts[current]));
    }
    // The median of the latest whole saves: a save slowed by other work on the machine does not
    // send the kills past the saves for long.
    const auto median = [&] {
        std::vector<double> latest(times.end() - std::min<ptrdiff_t>(21, std::ssize(times)), times.end());
        std::sort(latest.begin(), latest.end());
        return latest[latest.size() / 2];
    };

    std::mt19937 random(seed);
    int midSave = 0, mixedAfterKill = 0, mixed = 0, leftAfterKill = 0, leftAfterOpen = 0, left = 0,
        failed = 0;
    for (int t = 0; t < trials; ++t) {
        const int next = 1 - current;
        const pid_t child = fork();
        if (child == 0) {
            _exit(SaveFileContents(file, texts[next]).Ok() ? 0 : 1);
        }
        const double us = std::uniform_real_distribution<double>(0, median() * 1.3 + 300)(random);
        const timespec wait{0, static_cast<long>(us * 1000)};
        nanosleep(&wait, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        midSave += WIFSIGNALED(status);
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            ++failed;

        std::string now = Contents(file);
        mixedAfterKill += now != texts[0] && now != texts[1];
        leftAfterKill += folders.Extra() > 0;
        // The next open of the song.
        RemoveKilledSaveTemporaries(file);
        if (InterruptedSaveLeftMixedFile(file) && RestoreInterruptedSave(file) != 0)
            ++failed;
        leftAfterOpen += folders.Extra() > 0;
        now = Contents(file);
        if (now == texts[0] || now == texts[1])
            current = now == texts[0] ? 0 : 1;
        else
            ++mixed;
        // The next save.
        current = 1 - current;
        times.push_back(SaveMicroseconds(file, texts[current]));
        left += folders.Extra() > 0;
    }
    std::printf("%-30s %4d kills (%4d mid-save; a save takes %5.0f us): mixed %d, left behind %d"
                "  [right after the kill: mixed %d, with extra files %d]%s\n",
        road.c_str(), trials, midSave, median(), mixed, std::max(leftAfterOpen, left), mixedAfterKill,
        leftAfterKill, failed ? "  SAVE FAILURES" : "");
    return mixed == 0 && leftAfterOpen == 0 && left == 0 && failed == 0 ? 0 : 1;
}
