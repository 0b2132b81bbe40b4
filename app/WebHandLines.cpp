/*
 * Prints a console line when a hand starts or ends, called by the table as its flow observer from
 * construction to destruction.
 */
#include "app/WebHandLines.h"

#include <cstdio>
#include <string>

#include "flow/HandLine.h"
#include "table/CSceneGame.h"

WebHandLines::WebHandLines() { CSceneGame::set_flow_observer(this); }

// Clears the table's pointer, which would otherwise dangle.
WebHandLines::~WebHandLines() { CSceneGame::set_flow_observer(nullptr); }

void WebHandLines::on_boundary(FlowBoundary where, const HandReport& report) {
  if (where == FlowBoundary::HandStart) {
    std::string line = "ambrell: hand started {\"first\":" + std::to_string(report.first_seat) + ",\"deck\":[";
    for (int i = 0; i < kCardPictures; ++i) {
      if (i > 0) line += ',';
      line += std::to_string(report.deck[i]);
    }
    line += "]}\n";
    std::fputs(line.c_str(), stdout);
  } else if (where == FlowBoundary::HandEnd) {
    char line[flowline::kLineBufferSize];
    // Hands are numbered from 0 as they end, so a resumed hand's repeated start line uses up no
    // number.
    const size_t length = flowline::format_hand_line(line, sizeof(line), hands_ended_++, report);
    std::fputs("ambrell: hand ended ", stdout);
    std::fwrite(line, 1, length, stdout);
  }
  std::fflush(stdout);
}
