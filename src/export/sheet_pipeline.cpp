/*
 * Passes batches of rows from the thread that reads them to a second one that writes them. The
 * caller fills batch(), calls handOver(), repeats, and ends with finish(); run() writes the front
 * of the queue and gives emptied batches back through spare_. The mutex guards the queue, the
 * spares, the stop flag and the failure, while filling_ belongs to the caller and nextRow_ to the
 * writer.
 */
#include "export/sheet_pipeline.h"

namespace pelvar {
namespace {

// Reading a batch takes about as long as writing it, and either one sometimes stalls; a few
// queued batches let the other side go on meanwhile. Each holds a few hundred rows.
constexpr size_t kMostQueued = 4;

}  // namespace

// The thread starts within the initialiser list, so writer_ has to stay the last member: run()
// uses the others at once.
SheetPipeline::SheetPipeline(XlsxWriter& workbook, int firstRow, int columns, TFrmEspera& wait)
    : workbook_(workbook), wait_(wait), columns_(columns), nextRow_(firstRow), writer_([this] {
          run();
      }) {}

SheetPipeline::~SheetPipeline() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

XlsxWriter::Rows& SheetPipeline::batch() {
    if (!filling_) {
        const std::scoped_lock lock(mutex_);
        if (spare_.empty()) {
            filling_.emplace(columns_);
        } else {
            filling_.emplace(std::move(spare_.back()));
            spare_.pop_back();
        }
    }
    return *filling_;
}

void SheetPipeline::handOver() {
    if (!filling_ || filling_->count() == 0)
        return;
    // The room found here is still there when the lock is taken again, as the writer only removes
    // batches.
    waitUntil([this] { return queued_.size() < kMostQueued; });
    {
        const std::scoped_lock lock(mutex_);
        queued_.push_back(std::move(*filling_));
    }
    filling_.reset();
    changed_.notify_all();
}

void SheetPipeline::finish() {
    handOver();
    waitUntil([this] { return queued_.empty(); });
}

void SheetPipeline::waitUntil(const std::function<bool()>& condition) {
    std::unique_lock lock(mutex_);
    while (!failure_ && !condition()) {
        changed_.wait_for(lock, std::chrono::milliseconds(10));
        // Released while the window ticks, so that the writer can go on.
        lock.unlock();
        wait_.keepTicking();
        lock.lock();
    }
    if (failure_)
        std::rethrow_exception(failure_);
}

void SheetPipeline::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_)
            return;
        // The batch stays queued while it is written without the lock. Adding at the back of a
        // deque leaves this reference valid, and finish() cannot find the queue empty too early.
        XlsxWriter::Rows& rows = queued_.front();
        lock.unlock();
        try {
            workbook_.write(nextRow_, rows);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
        nextRow_ += rows.count();
        rows.clear();
        lock.lock();
        spare_.push_back(std::move(queued_.front()));
        queued_.pop_front();
        changed_.notify_all();
    }
}

}  // namespace pelvar
