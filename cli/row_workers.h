// The rows of a long table computed and formatted ahead on worker threads, handed to the writing
// thread in their order. The rows are independent: the legacy library keeps its remembered values
// per thread, and what it returns does not depend on them, so a row computed on any thread is the
// row the table computes in sequence.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/output_buffer.h"
#include "cli/row_source.h"
#include "cli/table.h"
#include "cli/writer.h"

namespace cli {

// Rows of the range computed together by one worker.
inline constexpr std::int64_t kBlockRows = 64;

// One block of consecutive rows: the text of the rows computed, their number, and the error of
// the row after them when the block stopped there.
struct RowBlock {
  std::string text;
  std::size_t computed = 0;
  std::exception_ptr failure;
  // The number of the block whose rows are here, once they are complete; -1 before.
  std::atomic<std::int64_t> ready{-1};
};

class RowWorkers {
 public:
  // Starts workers threads computing the total rows of the request's range from the first and
  // formatting them as the rows writers of writer (after its begin) do, at most a few blocks
  // per worker ahead of the writer. The request, source and constants must outlive the workers.
  RowWorkers(const TableRequest& request, const RowSource& source, const TableConstants& constants,
             const TableWriter& writer, std::int64_t total, unsigned workers);
  RowWorkers(const RowWorkers&) = delete;
  RowWorkers& operator=(const RowWorkers&) = delete;
  // Stops the workers, whatever they are computing, and waits for them.
  ~RowWorkers();

  std::int64_t blocks() const { return blocks_; }

  // Block b (0 for the first kBlockRows rows), waiting until its rows are computed. A block
  // with a failure is the last one to ask for.
  const RowBlock& wait(std::int64_t b);

  // Block b is written: its slot may take a later block.
  void release(std::int64_t b);

 private:
  void work(unsigned k);
  void compute(std::int64_t b, RowBlock& block, TableWriter& writer, OutputBuffer& text);
  void stop();

  const TableRequest& request_;
  const RowSource& source_;
  const TableConstants& constants_;
  const std::int64_t total_;
  const std::int64_t blocks_;
  const std::int64_t slots_;
  std::unique_ptr<RowBlock[]> ring_;
  // Each worker's text of its block in progress, and its writer of rows into it.
  std::unique_ptr<OutputBuffer[]> texts_;
  std::vector<std::unique_ptr<TableWriter>> writers_;
  std::atomic<std::int64_t> next_{0};     // the next block to compute
  std::atomic<std::int64_t> written_{0};  // the blocks written so far
  // The first block that stopped at a failure: no later block is needed.
  std::atomic<std::int64_t> last_needed_;
  std::atomic<bool> stopping_{false};
  // Guards the changes of written_, stopping_ and the blocks' ready, which changed_ announces:
  // waiting on a mutex and a condition, not on the atomics themselves, whose wait loses wake-ups
  // in some C++ libraries (MinGW-w64's).
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
};

// The loop integer of row j (0 for the first) of the range.
constexpr std::int32_t step_at(const Range& range, std::int64_t j) {
  return static_cast<std::int32_t>(range.IBEG + j * range.ISTEP);
}

}  // namespace cli
