/*
 * Creates the one shared generator on first use, with seed 1.
 */
#include "core/numbers/Random.h"

CRandom& CRandom::Shared() {
    static CRandom generator;
    return generator;
}
