#include "cli/row_workers.h"

#include <algorithm>
#include <limits>

#include "d2o/tables.h"

namespace cli {
namespace {

// Blocks in flight per worker: enough that a worker rarely waits for the writer.
constexpr std::int64_t kSlotsPerWorker = 4;

constexpr std::int64_t kNoFailure = std::numeric_limits<std::int64_t>::max();

}  // namespace

RowWorkers::RowWorkers(const TableRequest& request, const RowSource& source,
                       const TableConstants& constants, const TableWriter& writer,
                       std::int64_t total, unsigned workers)
    : request_(request),
      source_(source),
      constants_(constants),
      total_(total),
      blocks_((total + kBlockRows - 1) / kBlockRows),
      slots_(kSlotsPerWorker * workers),
      ring_(new RowBlock[static_cast<std::size_t>(slots_)]),
      texts_(new OutputBuffer[workers]),
      last_needed_(kNoFailure) {
  writers_.reserve(workers);
  for (unsigned k = 0; k < workers; ++k) writers_.push_back(writer.rows_writer(texts_[k]));
  threads_.reserve(workers);
  try {
    for (unsigned k = 0; k < workers; ++k)
      threads_.emplace_back([this, k] {
        const d2o::tables::RowThread thread;
        work(k);
      });
  } catch (...) {
    stop();
    throw;
  }
}

RowWorkers::~RowWorkers() {
  stop();
}

void RowWorkers::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_.store(true);
    // Frees every slot for the workers waiting for one.
    written_.store(std::numeric_limits<std::int64_t>::max());
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

// Claims blocks in order until none is left or needed, computing each once its slot is free,
// with worker k's text and writer.
void RowWorkers::work(unsigned k) {
  TableWriter& writer = *writers_[k];
  // The rows the writer counts as written before its next one.
  std::int64_t counted = 0;
  for (;;) {
    const std::int64_t b = next_.fetch_add(1);
    if (b >= blocks_ || b > last_needed_.load()) return;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return written_.load() > b - slots_; });
    }
    if (stopping_.load()) return;
    RowBlock& block = ring_[static_cast<std::size_t>(b % slots_)];
    writer.append_rows({}, static_cast<std::size_t>(b * kBlockRows - counted));
    compute(b, block, writer, texts_[k]);
    counted = b * kBlockRows + static_cast<std::int64_t>(block.computed);
    const bool failed = block.failure != nullptr;
    if (failed) {
      std::int64_t last = last_needed_.load();
      while (b < last && !last_needed_.compare_exchange_weak(last, b)) {
      }
    }
    // Once ready, the block belongs to the writing thread, and then to the worker of a later
    // block in its slot.
    {
      const std::lock_guard lock(mutex_);
      block.ready.store(b);
    }
    changed_.notify_all();
    if (failed) return;
  }
}

// The rows of block b, up to the first that fails, formatted by writer
// into text and kept in the block; nothing more once the block is no longer needed (the table
// stopped before it).
void RowWorkers::compute(std::int64_t b, RowBlock& block, TableWriter& writer, OutputBuffer& text) {
  block.computed = 0;
  block.failure = nullptr;
  text.clear();
  const std::int64_t first = b * kBlockRows;
  const std::int64_t rows = std::min(kBlockRows, total_ - first);
  try {
    for (; static_cast<std::int64_t>(block.computed) < rows; ++block.computed) {
      if (b > last_needed_.load(std::memory_order_relaxed) || stopping_.load()) break;
      writer.row(
          source_.row(request_, constants_,
                      step_at(request_.range, first + static_cast<std::int64_t>(block.computed))));
    }
  } catch (...) {
    block.failure = std::current_exception();
  }
  block.text.assign(text.text());
}

const RowBlock& RowWorkers::wait(std::int64_t b) {
  const RowBlock& block = ring_[static_cast<std::size_t>(b % slots_)];
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return block.ready.load() == b; });
  return block;
}

void RowWorkers::release(std::int64_t b) {
  {
    const std::lock_guard lock(mutex_);
    written_.store(b + 1);
  }
  changed_.notify_all();
}

}  // namespace cli
