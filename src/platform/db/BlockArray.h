#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kobri::db {

/// A growing array kept in blocks of a fixed size, so that growing never moves (nor holds twice) what it stores.
template <class T> class BlockArray {
public:
    void push_back(const T& value)
    {
        if (m_size % blockSize == 0)
            addBlock();
        m_blocks.back()[m_size % blockSize] = value;
        ++m_size;
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i) { return m_blocks[i / blockSize][i % blockSize]; }
    const T& operator[](size_t i) const { return m_blocks[i / blockSize][i % blockSize]; }

private:
    void addBlock() { m_blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize)); }

    static constexpr size_t blockSize = 4096;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};

} // namespace kobri::db
