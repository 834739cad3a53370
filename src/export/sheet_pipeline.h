// Writes batches of rows to a workbook on a thread of its own while the caller reads the next
// ones, so that reading the rows and the library's writing overlap.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "controls/wait_windows.h"
#include "platform/office/xlsx_writer.h"

namespace pelvar {

class SheetPipeline {
public:
    // The rows go to the sheet from the given one on, in the order they are handed over.
    SheetPipeline(XlsxWriter& workbook, int firstRow, int columns, TFrmEspera& wait);
    // Stops the thread; batches not written by then are dropped.
    ~SheetPipeline();

    // The batch to fill next: an emptied one that keeps its room, when there is one.
    XlsxWriter::Rows& batch();
    // Queues the batch being filled. While several wait, the window keeps ticking until one is
    // written. Rethrows what writing threw.
    void handOver();
    // Hands over what is being filled and waits until every row is written.
    void finish();

private:
    void run();
    // Until the condition holds for the queue, or writing has failed.
    void waitUntil(const std::function<bool()>& condition);

    XlsxWriter& workbook_;
    TFrmEspera& wait_;
    const int columns_;
    int nextRow_;
    std::optional<XlsxWriter::Rows> filling_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<XlsxWriter::Rows> queued_;  // the first one is being written
    std::vector<XlsxWriter::Rows> spare_;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread writer_;
};

}  // namespace pelvar
