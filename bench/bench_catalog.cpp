// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The catalogue loader on generated catalogues of 10^3, 10^5 and 10^6 record lines, beside
// plain line counts of the same files as the floor: std::getline on an ifstream, and
// read() with memchr. Beside it, its two parts: the loader on lines it reads in full but
// refuses at the end (no memory kept), and fresh memory of the size a load keeps, faulted
// in a page at a time and asked for ahead as the loader asks for its own. Two
// peaks of memory per record: the heap that operator new handed out (storage reserved but
// not yet filled included), and the resident memory the load added, read from the kernel
// in a child process that loads the file once.
#include "catalog/tank_catalog.h"
#include "runtime/fresh_pages.h"
#include "runtime/line_reader.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <utility>

namespace {

// Heap accounting: each block carries its size in front of it.
std::atomic<std::size_t> g_heapNow{0};
std::atomic<std::size_t> g_heapPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, &size, sizeof size);
    const std::size_t now = g_heapNow += size;
    std::size_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void Release(void* pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    g_heapNow -= size;
    std::free(block);
}

// An aligned block is counted at its size too. In front of it sit the start of what malloc
// gave and the size.
struct AlignedHeader {
    void* start;
    std::size_t size;
};

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::uintptr_t>(alignment);
    void* const start = std::malloc(size + align + sizeof(AlignedHeader));
    if (!start)
        throw std::bad_alloc();
    const std::uintptr_t aligned =
        (reinterpret_cast<std::uintptr_t>(start) + sizeof(AlignedHeader) + align - 1) & ~(align - 1);
    const AlignedHeader header{start, size};
    std::memcpy(reinterpret_cast<void*>(aligned - sizeof header), &header, sizeof header);
    const std::size_t now = g_heapNow += size;
    std::size_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<void*>(aligned);
}

void ReleaseAligned(void* pointer)
{
    if (!pointer)
        return;
    AlignedHeader header;
    std::memcpy(&header, static_cast<unsigned char*>(pointer) - sizeof header, sizeof header);
    g_heapNow -= header.size;
    std::free(header.start);
}

// A figure from /proc/self/status, in bytes ("VmRSS", "VmHWM"), or 0 if it is not there.
std::size_t StatusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    std::size_t kib = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kib = std::strtoull(line + length + 1, nullptr, 10);
    std::fclose(status);
    return kib * 1024;
}

// The resident memory that loading path adds at its peak, measured in a child process: it
// hands the heap's free pages back, resets the kernel's peak mark, loads, and reports the
// peak over where it started. Returns 0 where the kernel cannot reset the mark.
std::size_t PeakResidentOfLoad(const char* path)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::malloc_trim(0);
        std::size_t added = 0;
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear && std::fputs("5", clear) >= 0 && std::fclose(clear) == 0) {
            const std::size_t before = StatusBytes("VmRSS");
            {
                CTankArray tanks;
                CTank scratch;
                LoadTankCatalogFile(path, tanks, scratch);
                const std::size_t peak = StatusBytes("VmHWM");
                added = peak > before ? peak - before : 0;
            }
        }
        [[maybe_unused]] const auto written = ::write(pipe_ends[1], &added, sizeof added);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::size_t added = 0;
    if (child < 0 || ::read(pipe_ends[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added))
        added = 0;
    ::close(pipe_ends[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return added;
}

// A catalogue file of `records` record lines with a few comments, made once per size.
// With refused set, every record line has a fifth value of 0, so the loader does all of
// its reading, splitting and converting and keeps nothing.
const std::string& CatalogueFile(long records, bool refused = false)
{
    static std::map<std::pair<long, bool>, std::string> files;
    auto found = files.find({records, refused});
    if (found != files.end())
        return found->second;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("reefwise-bench-" + std::to_string(records) + (refused ? "-refused" : "") + ".dat"))
                                 .string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fputs("# Generated catalogue: name, length, width, height, capacity\n", out);
    for (long i = 0; i < records; ++i) {
        if (i % 100 == 0)
            std::fputs("# another hundred tanks\n", out);
        std::fprintf(out, "Tank %ld %ldx18x21,%ld.25,18,21.5,%ld\r\n", i, 24 + i % 60, 24 + i % 60,
                     refused ? 0 : 10 + i % 200);
    }
    std::fclose(out);
    if (files.empty())
        std::atexit([] {
            for (const auto& [key, file] : files)
                std::remove(file.c_str());
        });
    return files.emplace(std::pair{records, refused}, path).first->second;
}

void SetFileCounters(benchmark::State& state, const std::string& path)
{
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadCatalog(benchmark::State& state)
{
    const std::string& path = CatalogueFile(state.range(0));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_heapNow;
        g_heapPeak = before;
        {
            CTankArray tanks;
            CTank scratch;
            if (!LoadTankCatalogFile(path.c_str(), tanks, scratch) || tanks.GetSize() != state.range(0))
                state.SkipWithError("the catalogue did not load");
            benchmark::DoNotOptimize(tanks);
            // The program keeps its catalogue to the end; handing the memory back is no part
            // of loading, so it is left out of the time. The heap's free pages go back to the
            // kernel too, so that each load takes fresh memory as the program's one load
            // does, instead of pages the last round left in the heap.
            state.PauseTiming();
        }
        ::malloc_trim(0);
        state.ResumeTiming();
        peak = g_heapPeak - before;
    }
    SetFileCounters(state, path);
    const auto records = static_cast<double>(state.range(0));
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["heap_B_per_record"] = static_cast<double>(peak) / records;
    state.counters["rss_B_per_record"] = static_cast<double>(PeakResidentOfLoad(path.c_str())) / records;
}

// The loader on lines it refuses at the last check: its reading, splitting and converting,
// without the memory that keeping records takes.
void BM_LoadCatalogNothingKept(benchmark::State& state)
{
    const std::string& path = CatalogueFile(state.range(0), true);
    for (auto _ : state) {
        CTankArray tanks;
        CTank scratch;
        if (!LoadTankCatalogFile(path.c_str(), tanks, scratch) || tanks.GetSize() != 0)
            state.SkipWithError("the catalogue did not load as expected");
        benchmark::DoNotOptimize(tanks);
    }
    SetFileCounters(state, path);
}

// Fresh memory of 72 bytes a record (about what a record of these files keeps), written once
// a page and then handed back. It comes as two fills, as a load's does: 48 bytes a record
// for the records and 24 for the names. With askAhead, their pages are asked for ahead of
// the writes, as the loader's array and name pool ask for theirs: in runs, and once a fill
// keeps megabytes, in large pages.
void WriteFreshPages(benchmark::State& state, bool askAhead)
{
    const auto records = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        for (const std::size_t bytes : {records * 48, records * 24}) {
            void* const block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED) {
                state.SkipWithError("no memory");
                return;
            }
            char* const start = static_cast<char*>(block);
            char* prepared = start;
            for (std::size_t at = 0; at < bytes; at += 4096) {
                if (askAhead && start + at >= prepared)
                    prepared = runtime::PrepareFill(start + at, start + bytes, at);
                static_cast<volatile char*>(block)[at] = 1;
            }
            state.PauseTiming();
            ::munmap(block, bytes);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the kernel charges for the memory alone, a fault a page.
void BM_FreshPages(benchmark::State& state) { WriteFreshPages(state, false); }

// The same memory with its pages asked for ahead, as the loader's array and name pool ask
// for theirs as their fill reaches them.
void BM_FreshPagesAskedAhead(benchmark::State& state) { WriteFreshPages(state, true); }

// The loader's own line reading, without splitting, converting or keeping anything.
void BM_LineReaderOnly(benchmark::State& state)
{
    const std::string& path = CatalogueFile(state.range(0));
    for (auto _ : state) {
        runtime::LineReader reader;
        reader.Open(path.c_str());
        char line[100];
        long lines = 0;
        while (reader.GetLine(line, sizeof line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
}

// The floor: a plain line count with the standard library's stream and getline.
void BM_LineCountGetline(benchmark::State& state)
{
    const std::string& path = CatalogueFile(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path);
        std::string line;
        long lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
}

// A lower floor: line ends counted in 64 KiB blocks with memchr.
void BM_LineCountMemchr(benchmark::State& state)
{
    const std::string& path = CatalogueFile(state.range(0));
    static char block[64 * 1024];
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        long lines = 0;
        for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
            for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', block + got - p))); ++p)
                ++lines;
        ::close(fd);
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadCatalog)->Apply(Sizes);
BENCHMARK(BM_LoadCatalogNothingKept)->Apply(Sizes);
BENCHMARK(BM_FreshPages)->Apply(Sizes);
BENCHMARK(BM_FreshPagesAskedAhead)->Apply(Sizes);
BENCHMARK(BM_LineReaderOnly)->Apply(Sizes);
BENCHMARK(BM_LineCountGetline)->Apply(Sizes);
BENCHMARK(BM_LineCountMemchr)->Apply(Sizes);

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* pointer, std::align_val_t) noexcept { ReleaseAligned(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { ReleaseAligned(pointer); }
