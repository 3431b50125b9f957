/*
 * Hands out one generator, built on first use, whose state callers share.
 */
#include "core/Random.h"

CRandom& CRandom::Shared() {
    static CRandom generator;
    return generator;
}
