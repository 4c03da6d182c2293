// A list that owns its objects. It reads as a list of plain pointers (the
// walks, the lookups and the indexing see T*), while adding takes a
// unique_ptr and removing frees, unless the object is taken to go on to
// another owner. Views of the objects elsewhere stay plain pointers.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class OwnedList {
  // Each object keeps the deleter of the type it came in as, so that a list
  // frees its objects also where T is only declared.
  using Deleter = void (*)(T*);
  using Slot = std::unique_ptr<T, Deleter>;
  using Store = std::vector<Slot>;
  template <class U>
  static void destroy(T* o) {
    delete static_cast<U*>(o);
  }

  template <class Base>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using reference = T*;
    using pointer = void;

    Iter() = default;
    explicit Iter(Base at) : at_(at) {}
    T* operator*() const { return at_->get(); }
    T* operator[](difference_type n) const { return at_[n].get(); }
    Iter& operator++() { return ++at_, *this; }
    Iter operator++(int) { return Iter(at_++); }
    Iter& operator--() { return --at_, *this; }
    Iter operator--(int) { return Iter(at_--); }
    Iter& operator+=(difference_type n) { return at_ += n, *this; }
    Iter& operator-=(difference_type n) { return at_ -= n, *this; }
    friend Iter operator+(Iter i, difference_type n) { return i += n; }
    friend Iter operator+(difference_type n, Iter i) { return i += n; }
    friend Iter operator-(Iter i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.at_ - b.at_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.at_ <=> b.at_; }
    Base base() const { return at_; }

   private:
    Base at_{};
  };

 public:
  using value_type = T*;
  using size_type = std::size_t;
  using iterator = Iter<typename Store::iterator>;
  using const_iterator = Iter<typename Store::const_iterator>;

  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  OwnedList(OwnedList&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
  OwnedList& operator=(OwnedList&& other) noexcept {
    if (this != &other) {
      clear();
      items_ = std::move(other.items_);
      other.items_.clear();
    }
    return *this;
  }
  ~OwnedList() { clear(); }

  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t capacity() const { return items_.capacity(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  T* operator[](std::size_t i) const { return items_[i].get(); }
  T* front() const { return items_.front().get(); }
  T* back() const { return items_.back().get(); }
  bool contains(const T* o) const { return find(o) != items_.end(); }
  // The objects as plain pointers, in order.
  std::vector<T*> views() const { return {begin(), end()}; }

  // Appends the object and returns it as a view; a null pointer adds nothing.
  template <class U>
  U* push_back(std::unique_ptr<U> o) {
    U* view = o.get();
    if (o) items_.push_back(Slot(o.release(), &destroy<U>));
    return view;
  }
  template <class U, class... Args>
  U* emplace_back(Args&&... args) {
    return push_back(std::make_unique<U>(std::forward<Args>(args)...));
  }
  template <class U>
  U* insert(iterator at, std::unique_ptr<U> o) {
    U* view = o.get();
    if (o) items_.insert(at.base(), Slot(o.release(), &destroy<U>));
    return view;
  }

  // Hands the object to a new owner; null when the list does not hold it.
  std::unique_ptr<T> take(const T* o) {
    const auto it = find(o);
    if (it == items_.end()) return nullptr;
    return std::unique_ptr<T>(extract(it).release());
  }
  std::unique_ptr<T> takeAt(std::size_t i) {
    return std::unique_ptr<T>(extract(items_.begin() + static_cast<std::ptrdiff_t>(i)).release());
  }
  std::unique_ptr<T> takeBack() { return std::unique_ptr<T>(extract(items_.end() - 1).release()); }
  // Moves every object of `from` to the end of this list, in order.
  void appendAll(OwnedList& from) {
    items_.insert(items_.end(), std::make_move_iterator(from.items_.begin()),
                  std::make_move_iterator(from.items_.end()));
    from.items_.clear();
  }

  // The removals free what they remove. Each object leaves the list before
  // its destructor runs, so a destructor that walks the list never meets
  // itself or an object already freed.
  bool erase(const T* o) {
    const auto it = find(o);
    if (it == items_.end()) return false;
    extract(it).reset();
    return true;
  }
  iterator erase(iterator at) {
    const std::ptrdiff_t index = at.base() - items_.begin();
    extract(at.base()).reset();
    return begin() + index;
  }
  // Frees the object at index i.
  void eraseAt(std::size_t i) { extract(items_.begin() + static_cast<std::ptrdiff_t>(i)).reset(); }
  // Frees the objects the predicate picks, front to back; the others keep their order.
  template <class Pred>
  std::size_t eraseIf(Pred pred) {
    Store gone;
    auto keep = items_.begin();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (pred(it->get()))
        gone.push_back(std::move(*it));
      else
        *keep++ = std::move(*it);
    }
    items_.erase(keep, items_.end());
    for (auto& o : gone) o.reset();
    return gone.size();
  }
  // Frees every object, front to back. The list keeps its storage, as a
  // plain list's clear does: the shot lists keep the room they reserved.
  void clear() {
    Store gone(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    items_.clear();
    for (auto& o : gone) o.reset();
  }
  // Frees every object, back to front.
  void clearFromBack() {
    while (!items_.empty()) extract(items_.end() - 1).reset();
  }
  // Frees every object and gives back the list's storage.
  void release() {
    clear();
    Store().swap(items_);
  }
  // Lets go of every object without freeing it: for a list that lives as
  // long as the process, at its end.
  void letGo() {
    for (auto& o : items_) static_cast<void>(o.release());
    items_.clear();
  }

 private:
  Slot extract(typename Store::iterator at) {
    Slot out = std::move(*at);
    items_.erase(at);
    return out;
  }
  typename Store::iterator find(const T* o) {
    return std::find_if(items_.begin(), items_.end(), [o](const Slot& p) { return p.get() == o; });
  }
  typename Store::const_iterator find(const T* o) const {
    return std::find_if(items_.begin(), items_.end(), [o](const Slot& p) { return p.get() == o; });
  }

  Store items_;
};

// A read-only look at a list of objects: either an owning list or a plain
// list of pointers, so that a reader takes the world's lists and a test's own
// lists alike. It refers to the list, which must outlive it; an empty view
// refers to none.
template <class T>
class ListView {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using reference = T*;
    using pointer = void;

    iterator() = default;
    iterator(const std::vector<T*>* plain, const OwnedList<T>* owned, std::size_t at)
        : plain_(plain), owned_(owned), at_(at) {}
    T* operator*() const { return at(at_); }
    T* operator[](difference_type n) const { return at(at_ + static_cast<std::size_t>(n)); }
    iterator& operator++() { return ++at_, *this; }
    iterator operator++(int) { return {plain_, owned_, at_++}; }
    iterator& operator--() { return --at_, *this; }
    iterator operator--(int) { return {plain_, owned_, at_--}; }
    iterator& operator+=(difference_type n) { return at_ += static_cast<std::size_t>(n), *this; }
    iterator& operator-=(difference_type n) { return at_ -= static_cast<std::size_t>(n), *this; }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const iterator& a, const iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const iterator& a, const iterator& b) { return a.at_ <=> b.at_; }

   private:
    T* at(std::size_t i) const { return plain_ ? (*plain_)[i] : (*owned_)[i]; }
    const std::vector<T*>* plain_ = nullptr;
    const OwnedList<T>* owned_ = nullptr;
    std::size_t at_ = 0;
  };
  using const_iterator = iterator;
  using value_type = T*;
  using size_type = std::size_t;

  ListView() = default;
  ListView(std::nullptr_t) {}
  ListView(const std::vector<T*>& list) : plain_(&list) {}
  ListView(const OwnedList<T>& list) : owned_(&list) {}
  // A null pointer gives the empty view.
  ListView(const std::vector<T*>* list) : plain_(list) {}
  ListView(const OwnedList<T>* list) : owned_(list) {}

  // Whether the view refers to a list.
  explicit operator bool() const { return plain_ || owned_; }
  std::size_t size() const { return plain_ ? plain_->size() : owned_ ? owned_->size() : 0; }
  bool empty() const { return size() == 0; }
  T* operator[](std::size_t i) const { return plain_ ? (*plain_)[i] : (*owned_)[i]; }
  T* front() const { return (*this)[0]; }
  T* back() const { return (*this)[size() - 1]; }
  iterator begin() const { return {plain_, owned_, 0}; }
  iterator end() const { return {plain_, owned_, size()}; }
  std::vector<T*> views() const { return {begin(), end()}; }

 private:
  const std::vector<T*>* plain_ = nullptr;
  const OwnedList<T>* owned_ = nullptr;
};
