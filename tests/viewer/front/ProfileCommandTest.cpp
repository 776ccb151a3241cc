// canopyps-view profile: the picture of a run's profile table where asked,
// and the options it does not take refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "viewer/front/ViewerRun.h"

namespace {

// err is replaced on each call, so every check below sees the messages of its own run only.
int view(const std::vector<std::string>& args, std::string& err) {
  std::ostringstream out, errors;
  const int status = viewer::runViewer(args, out, errors);
  err = errors.str();
  return status;
}

}  // namespace

TEST(ProfileCommand, DrawsTheProfileWhereAskedAndTakesNoBox) {
  const std::string dir = testing::TempDir() + "canopyps_view_profile_" + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Hour 12 alone, with two height layers and one lai layer; the temporary stream closes the file
  // before the viewer opens it.
  std::ofstream(dir + "p.csv") << "hour,cut,layer,from,to,leaf_area_m2,PPFD_umol_m2_s\n"
                                  "12,height,0,0,10,0.2,100\n12,height,1,10,20,0.2,400\n12,lai,0,0,0.5,0.4,250\n";
  std::string err;
  ASSERT_EQ(view({"profile", dir + "p.csv", "--out", dir + "p.svg"}, err), 0) << err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "p.svg"));
  // Compared whole, so a successful run may print nothing else to the error output.
  EXPECT_EQ(err, "canopyps-view: wrote " + dir + "p.svg\n");

  EXPECT_EQ(view({"profile", dir + "p.csv", "--box", "0", "1", "0", "1"}, err), 1);
  EXPECT_NE(err.find("profile takes no --box"), std::string::npos) << err;
  // Refused although the table does hold hour 12: the option itself is not taken.
  EXPECT_EQ(view({"profile", dir + "p.csv", "--hour", "12"}, err), 1);
  EXPECT_EQ(view({"profile", dir + "p.csv", "--out", dir + "p.csv"}, err), 1) << "the output would replace the input";
  // A table that can't be opened gives 2, unlike the refused command lines above, which give 1.
  EXPECT_EQ(view({"profile", dir + "none.csv", "--out", dir + "q.svg"}, err), 2);
  // Reached only if the ASSERT above held; otherwise the folder stays until a run with the same
  // process id clears it.
  std::filesystem::remove_all(dir);
}
