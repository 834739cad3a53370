// The pages of a Jet 4 database file, and the records and usage maps that they hold.
#pragma once

#include <QtEndian>
#include <vector>

#include "platform/system/files.h"

namespace pelvar::jet {

inline constexpr int kPageSize = 4096;
inline constexpr int kMapSize = 69;
inline constexpr int kPagesOfInlineMap = 512;

// Zeros to begin with; numbers are little-endian.
struct Bytes : QByteArray {
    explicit Bytes(qsizetype size = 0) : QByteArray(size, '\0') {}

    template <class Number>
    void put(qsizetype offset, std::type_identity_t<Number> number) {
        qToLittleEndian(number, data() + offset);
    }
    template <class Number>
    void add(std::type_identity_t<Number> number) {
        resize(size() + sizeof number);
        put<Number>(size() - sizeof number, number);
    }
    void putBytes(qsizetype offset, QByteArrayView bytes) {
        std::ranges::copy(bytes, data() + offset);
    }
    void addUtf16(QStringView text);
    void setBit(qsizetype offset, int bit) { data()[offset + bit / 8] |= char(1 << bit % 8); }
};

class PageFile {
public:
    enum ReservedPage { Header, GlobalMap, Catalog, Table, FirstFree };

    explicit PageFile(const QString& path) : file_(path) {}

    int pageCount() const { return pageCount_; }
    int allocate();
    // Pages may be written in any order.
    void write(int number, const Bytes& page);
    void commit() { file_.commit(); }

    // The record that lists these pages, which are in ascending order.
    Bytes usageMap(const std::vector<int>& pages);

private:
    FileWriter file_;
    int pageCount_ = FirstFree;
};

// Packs the records of one owner into data pages, of which it keeps only the last in memory.
class RecordPages {
public:
    RecordPages(PageFile& file, quint32 owner) : file_(file), owner_(owner) {}

    // Returns the pointer to the record.
    quint32 add(QByteArrayView record);
    // Goes on in this page.
    void startPage(int number);
    // Writes the page under way; the next record starts another.
    void flush();
    const std::vector<int>& pages() const { return pages_; }

private:
    int freeBytes() const;

    PageFile& file_;
    quint32 owner_;
    std::vector<int> pages_;
    Bytes page_;  // empty when none is under way
    int count_ = 0;
    int start_ = 0;  // of the last record: they are stacked from the end of the page
};

}  // namespace pelvar::jet
