// The closed serial connection every device holds.
#include "CSerial.h"

#include <gtest/gtest.h>

TEST(CSerial, NewConnectionIsClosedAt115200OnPort1)
{
    CSerial serial;
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_FALSE(serial.IsReceiving());
    EXPECT_EQ(serial.GetBaudRate(), 115200);
    EXPECT_EQ(serial.GetPortNumber(), 1);
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), 0);
    EXPECT_TRUE(serial.Close());
    EXPECT_TRUE(serial.Close());
}
