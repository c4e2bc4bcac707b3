// CArray<T>: the growable array shared with the host.
//
// Holds whole objects by value, in order. The storage of every new element is
// filled with zero bytes before the element is default-constructed, so fields
// that a constructor leaves alone start at 0. RemoveAll destroys each element
// exactly once and releases the storage.
#ifndef PPDRIVER_CARRAY_H
#define PPDRIVER_CARRAY_H

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

template <class T>
class CArray {
 public:
  CArray() noexcept = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;
  ~CArray() { RemoveAll(); }

  int32_t GetSize() const noexcept { return m_size; }
  int32_t GetCount() const noexcept { return m_size; }
  bool IsEmpty() const noexcept { return m_size == 0; }

  // Grows (zero-filled, default-constructed elements at the end) or shrinks
  // (destroying the elements past `count`). SetSize(0) releases the storage.
  void SetSize(int32_t count) {
    if (count <= 0) {
      RemoveAll();
      return;
    }
    if (count > m_capacity) Reallocate(Grown(count));
    for (int32_t i = m_size; i < count; ++i) {
      void* slot = m_data + i;
      std::memset(slot, 0, sizeof(T));
      KeepZeroFill(slot);
      new (slot) T();
      m_size = i + 1;  // counted as built, so a throwing constructor leaks nothing
    }
    while (m_size > count) m_data[--m_size].~T();
  }

  // Appends a copy of `element`; returns its index. `element` may live in
  // this array.
  int32_t Add(const T& element) {
    if (m_size == m_capacity && &element >= m_data && &element < m_data + m_size) {
      T copy(element);
      return Add(copy);
    }
    const int32_t index = m_size;
    SetSize(index + 1);
    m_data[index] = element;
    return index;
  }

  // Makes room for `count` elements without building any, so that growing
  // up to `count` moves nothing.
  void Reserve(int32_t count) {
    if (count > m_capacity) Reallocate(count);
  }

  void RemoveAll() noexcept {
    for (int32_t i = 0; i < m_size; ++i) m_data[i].~T();
    ::operator delete(static_cast<void*>(m_data));
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
  }

  T& operator[](int32_t index) noexcept { return m_data[index]; }
  const T& operator[](int32_t index) const noexcept { return m_data[index]; }
  T& ElementAt(int32_t index) noexcept { return m_data[index]; }
  const T& GetAt(int32_t index) const noexcept { return m_data[index]; }
  T* GetData() noexcept { return m_data; }
  const T* GetData() const noexcept { return m_data; }

 private:
  // The compiler may treat bytes written before a constructor runs as dead;
  // this barrier keeps the zero fill, which fields a constructor leaves alone
  // rely on.
  static void KeepZeroFill(void* slot) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    __asm__ __volatile__("" : : "r"(slot) : "memory");
#else
    (void)slot;
#endif
  }

  int32_t Grown(int32_t needed) const noexcept {
    int64_t capacity = m_capacity < 4 ? 4 : m_capacity;
    while (capacity < needed) capacity *= 2;
    return capacity > INT32_MAX ? INT32_MAX : static_cast<int32_t>(capacity);
  }

  void Reallocate(int32_t capacity) {
    T* fresh = static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(capacity)));
    int32_t moved = 0;
    try {
      for (; moved < m_size; ++moved) new (fresh + moved) T(std::move_if_noexcept(m_data[moved]));
    } catch (...) {
      for (int32_t i = 0; i < moved; ++i) fresh[i].~T();
      ::operator delete(static_cast<void*>(fresh));
      throw;
    }
    for (int32_t i = 0; i < m_size; ++i) m_data[i].~T();
    ::operator delete(static_cast<void*>(m_data));
    m_data = fresh;
    m_capacity = capacity;
  }

  T* m_data = nullptr;
  int32_t m_size = 0;
  int32_t m_capacity = 0;
};

#endif
