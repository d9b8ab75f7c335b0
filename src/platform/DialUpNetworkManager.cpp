/*
 * Provides a DialUp through the NoDialUp class, owned by the caller.
 */
#include "DialUp.h"

std::unique_ptr<DialUp> createDialUp()
{
    return std::make_unique<NoDialUp>();
}
