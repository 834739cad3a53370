/*
 * Hands out page numbers, writes pages at their offsets and packs records into data pages.
 * Allocating only counts, so a page can be pointed at before it is written. In a data page the
 * offsets grow up from the header while the records grow down from the end.
 */
#include "platform/office/jet_pages.h"

#include <map>

#include "platform/core/error.h"

namespace pelvar::jet {
namespace {

// 524288 pages of 4096 bytes are 2 GB.
constexpr int kMostPages = 524288;
constexpr int kMostRecords = 255;  // a pointer has one byte for the record's index
constexpr int kRecordOffsets = 14;
constexpr int kPagesOfBitmap = (kPageSize - 4) * 8;

}  // namespace

void Bytes::addUtf16(QStringView text) {
    const qsizetype end = size();
    resize(end + 2 * text.size());
    qToLittleEndian<quint16>(text.utf16(), text.size(), data() + end);
}

int PageFile::allocate() {
    if (pageCount_ == kMostPages)
        throw Error("Los datos superan los 2 GB que admite una base de datos de MS Access.");
    return pageCount_++;
}

void PageFile::write(int number, const Bytes& page) {
    file_.seek(qint64(number) * kPageSize);
    file_.write(page);
}

Bytes PageFile::usageMap(const std::vector<int>& pages) {
    Bytes map(kMapSize);
    // Rounded down to a multiple of 8: a first page of 1003 gives base 1000, and pages up to 1511
    // fit inline.
    const int base = pages.empty() ? 0 : pages.front() / 8 * 8;
    if (pages.empty() || pages.back() - base < kPagesOfInlineMap) {
        map.put<qint32>(1, base);
        for (const int page : pages)
            map.setBit(5, page - base);
        return map;
    }

    // Too wide a span for the record itself, which then points at pages of bits.
    std::map<int, Bytes> bitmaps;
    // With 32736 bits to a page, page 40000 is bit 7264 of slot 1.
    for (const int page : pages)
        bitmaps.try_emplace(page / kPagesOfBitmap, kPageSize)
            .first->second.setBit(4, page % kPagesOfBitmap);
    map[0] = 1;
    for (auto& [slot, bitmap] : bitmaps) {
        const int number = allocate();
        bitmap.putBytes(0, "\x05\x01");
        write(number, bitmap);
        // The highest page falls in slot 16, whose pointer ends exactly at the map's 69 bytes.
        map.put<qint32>(1 + 4 * slot, number);
    }
    return map;
}

quint32 RecordPages::add(QByteArrayView record) {
    // The 2 is for the record's offset. An empty page has 4082 bytes free, so a record must not
    // exceed 4080.
    if (page_.isEmpty() || count_ == kMostRecords || record.size() + 2 > freeBytes())
        startPage(file_.allocate());
    start_ -= record.size();
    page_.putBytes(start_, record);
    page_.put<quint16>(kRecordOffsets + 2 * count_, start_);
    // The third record of page 5 gets 5 * 256 + 2 = 1282.
    return pages_.back() * 256 + count_++;
}

void RecordPages::startPage(int number) {
    // Must come before the new number is added, because flush writes to the last page listed.
    flush();
    pages_.push_back(number);
    page_ = Bytes(kPageSize);
    count_ = 0;
    start_ = kPageSize;
}

void RecordPages::flush() {
    if (page_.isEmpty())
        return;
    page_.putBytes(0, "\x01\x01");
    page_.put<quint16>(2, freeBytes());
    page_.put<quint32>(4, owner_);
    page_.put<quint16>(12, count_);
    file_.write(pages_.back(), page_);
    page_.clear();
}

int RecordPages::freeBytes() const {
    return start_ - kRecordOffsets - 2 * count_;
}

}  // namespace pelvar::jet
