#pragma once
#include <cstdint>

// The 15-bit linear congruential generator the calculation's arithmetic assumes:
// x := x * 214013 + 2531011 (mod 2^32), value (x >> 16) & 0x7FFF, seed 1 until seeded.
class CRandom {
public:
    static constexpr int kRandMax = 32767;

    explicit CRandom(std::uint32_t seed = 1) : m_state(seed) {}

    void Seed(std::uint32_t seed) { m_state = seed; }
    // The generator's state: Seed(State()) continues the sequence from here.
    std::uint32_t State() const { return m_state; }
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    // The generator behind the calculation's rand()/srand() calls. Drawing code keeps its own.
    static CRandom& Shared();

private:
    std::uint32_t m_state;
};
