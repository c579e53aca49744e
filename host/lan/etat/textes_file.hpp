#pragma once
// The compact texts of the queued changes, kept joined by commas as the state file holds them: a
// write copies the whole queue at once instead of one piece per change, and the queue only grows
// at its end, shrinks at its end (a change taken back) or empties (a pull).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class TextesFile {
public:
    void push_back(std::string_view texte) {
        debuts_.push_back(joints_.size());
        if (!joints_.empty()) joints_ += ',';
        joints_ += texte;
    }
    // The comma before the last text goes with it.
    void pop_back() {
        joints_.resize(debuts_.back());
        debuts_.pop_back();
    }
    void clear() {
        joints_.clear();
        debuts_.clear();
    }
    std::size_t size() const { return debuts_.size(); }
    // "a,b,c": the texts in queue order, without the brackets.
    std::string_view joints() const { return joints_; }

private:
    std::string joints_;
    // Where each text's piece (its comma included) begins in `joints_`.
    std::vector<std::size_t> debuts_;
};

}  // namespace korvel
