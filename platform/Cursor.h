#pragma once
// The hourglass pointer while something slow happens: from construction to destruction.
class 沙漏指针 {
public:
    explicit 沙漏指针(bool on = true);
    ~沙漏指针();
    沙漏指针(const 沙漏指针&) = delete;
    沙漏指针& operator=(const 沙漏指针&) = delete;

private:
    bool on_;
};
