#pragma once

#include "platform/data/connection.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace database {

// True while the hospital settings hold no row: a folder that was never filled.
bool isEmpty(data::Connection &connection);

// Fills a fresh embedded database with a small delivery-room station: settings with a neutral
// site code, the rights catalogue, doctors, rooms, admitted mothers and a few outpatient
// visits. One transaction. Holds no password or access code.
void buildDemoData(data::Connection &connection);

// The delivery record's, labour list's and laboratory dialogs' demo rows (demo_delivery.cpp),
// inside buildDemoData's transaction.
void buildDeliveryDemoData(data::Connection &connection, const QDateTime &now);

// The patient workspace's demo rows (demo_workspace.cpp): diets, exam catalogues, the station
// report list, requests in every state; inside buildDemoData's transaction.
void buildWorkspaceDemoData(data::Connection &connection, const QDateTime &now);

// The operation records' demo rows (demo_or_records.cpp): rooms, anaesthesia types and
// procedures, RVS codes, posted operations with one saved record; inside buildDemoData's
// transaction.
void buildOperationRecordDemoData(data::Connection &connection, const QDateTime &now);

// The order windows' demo rows (demo_orders.cpp): picker exams and rate-F tables, exam prices,
// rate letters, a laboratory profile and specimens; after the workspace's, inside
// buildDemoData's transaction.
void buildOrdersDemoData(data::Connection &connection);

// The order save's demo rows (demo_workspace_orders.cpp): the departments of the charge and
// assessment windows; inside buildDemoData's transaction.
void buildWorkspaceOrdersDemoData(data::Connection &connection);

// The nursing record's demo rows (demo_nursing.cpp): vital-sign readings, nurses' notes, the
// allergies and nursing profile of one admission; inside buildDemoData's transaction.
void buildNursingDemoData(data::Connection &connection, const QDateTime &now);

// The clinical summary's and operation schedule's demo rows (demo_nursing_schedule.cpp): an
// earlier confinement with medicines and results, the operating room's day layout and bookings;
// after the operation records' rooms, inside buildDemoData's transaction.
void buildNursingScheduleDemoData(data::Connection &connection, const QDateTime &now);

// The result windows' demo rows (demo_results.cpp): radiology results with rich-text
// interpretations, laboratory results over three days, a released and verified results.
void buildResultsDemoData(data::Connection &connection, const QDateTime &now);
// The heart-station and other department results' demo rows (demo_results_heart.cpp).
void buildResultsHeartDemoData(data::Connection &connection, const QDateTime &now);

// The diet change's and room transfer's demo rows (demo_transfer_diet.cpp): the diet
// catalogue's remarks and the admissions' diet remarks, one maintained room; after the
// workspace's diets, inside buildDemoData's transaction.
void buildTransferDietDemoData(data::Connection &connection, const QDateTime &now);

// The discharge's demo rows (demo_discharge.cpp): result and disposition catalogues and an order
// Billing has processed and the station has cleared, waiting on the Discharge alert.
void buildDischargeDemoData(data::Connection &connection, const QDateTime &now);

// Stock locations, supplies and medicines with prices and stock, dosages, an oxygen tank and
// oxygen and procedure items of Post Charges; inside buildDemoData's transaction.
void buildChargesDemoData(data::Connection &connection, const QDateTime &now);

// Post Charges' pricing and packages (demo_charge_pricing.cpp): mark-up types, a procedure
// rate, doctors' fee lines and a package with its items; after the charges' rows, inside
// buildDemoData's transaction.
void buildChargePricingDemoData(data::Connection &connection, const QDateTime &now);

// The pharmacy request windows' demo rows (demo_pharmacy.cpp): item classes, handling flags and
// generics of the charges' items, a generic name and a company price;
// after the charges' rows, inside buildDemoData's transaction.
void buildPharmacyDemoData(data::Connection &connection);

// The receivable update's demo rows (demo_receivables.cpp): mothers who left the ward,
// discharged, billed, invoiced, a visit and a cash-basis one; inside buildDemoData's transaction.
void buildReceivablesDemoData(data::Connection &connection, const QDateTime &now);

// The medication returns' demo rows (demo_returns.cpp): the credit memo counter and medicines
// and supplies issued to two demo mothers under charge slips, one item partly returned.
void buildReturnsDemoData(data::Connection &connection, const QDateTime &now);

// The assessment windows' demo rows (demo_assessments.cpp): laboratory tests by rate class, AR
// codes, an open and a given cash assessment and a walk-in one; after the charges' rows, inside
// buildDemoData's transaction.
void buildAssessmentDemoData(data::Connection &connection, const QDateTime &now);

// The clinical assessment window's demo rows (demo_assessments_clinical.cpp): the CT, doctors'
// fee and oxygen clinical departments and rates A to H of the exam catalogues; after the order
// and charge rows, inside buildDemoData's transaction.
void buildClinicalAssessmentDemoData(data::Connection &connection);

// Opens the embedded database in `folder` and builds the demo set when it is empty (first
// start).
std::unique_ptr<data::Connection> openWithDemoData(const QString &folder);

} // namespace database
