#pragma once

// The order windows price an exam as the workspace's pick lists do, with the same lookup: the
// pick lists price first, so the lookup lives with the workspace, below this subsystem.

#include "workspace/exam_price.h"

namespace orders {

using workspace::amountText;
using workspace::examAmount;
using workspace::internationalAmountText;
using workspace::internationalRateApplies;
using workspace::isZeroAmount;
using workspace::plainAmountText;
using workspace::priceExam;
using workspace::PriceFor;
using workspace::rateFAmount;
using workspace::refuseUnpricedExam;

} // namespace orders
