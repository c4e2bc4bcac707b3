// A host of ppdriver's C interface in C#: the interface declared with P/Invoke ([DllImport] and
// [StructLayout(LayoutKind.Sequential)] structs, ppdriver_c.h's declarations one for one), and a small host
// that reads a job file, generates its programs and says what came of every run.
//
//   mono csharp_host.exe JOB.json [--ui CHOICE] [--output-folder DIR]
//   mono csharp_host.exe --layout
//
// JOB.json is a job file of the format `ppdriver run` reads (docs/job-file.md). --ui chooses the operator
// interface (auto, headless, tty, gui, script:FILE; without it what PPDRIVER_UI names); --output-folder
// writes the programs into DIR (which must exist) instead of the part file's folder. Exit status: 0 every
// run wrote its program, 1 the generation failed or a run wrote none, 2 the job, the library or the command
// line cannot be used. --layout prints the size of every struct and the offset of every field as this file
// declares them, one "STRUCT FIELD OFFSET" line each (and "STRUCT sizeof SIZE"), to compare with the header.
//
// Built with Mono's compiler: mcs -out:csharp_host.exe CsharpHost.cs. The runtime finds the library by its
// name "ppdriver": libppdriver.so where the system's loader looks (LD_LIBRARY_PATH, or a dllmap in
// csharp_host.exe.config), ppdriver.dll beside the program on Windows.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

namespace PPDriver
{
    // ---- The structs, in the header's field order and widths; texts are UTF-8 pointers (IntPtr). ----

    [StructLayout(LayoutKind.Sequential)]
    public struct Step
    {
        public uint size;
        public int NumberInSquence;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 4)] public double[] XX;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 4)] public double[] YY;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 4)] public double[] ZZ;
        public double MaterialVPos;
        public double BendingSpeed;
        public IntPtr SetUpName;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 6)] public IntPtr[] ToolID;
        public IntPtr AuxFunc;
        public int SetupIndex;
        public int BendType;
        public int ControlType;
        public float StepValue;
        public float BendLength;
        public float BendAngle;
        public float Y1;
        public float Y2;
        public float BendDeduction;
        public float TonnageValue;
        public float ODC;
        public float RetractStroke;
        public float Offset;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 6)] public int[] RayID;
        public float PinchPointValue;
        public float DwellBG;
        public float DwellEndBend;
        public float Y1Compen;
        public float Y2Compen;
        public float X1Compen;
        public float X2Compen;
        public float R1Compen;
        public float R2Compen;
        public float Z1Compen;
        public float Z2Compen;
        public float AngleCompen;
        public float FlangeLength;
        public short CycleNo;
        public short CoiningFlag;
        public short Mode;
        public short FlagAutoCompen;
        public short BGRetractFlag;
        public short ReturnSpeed;
        public short BendNoBGPos;
        public short FlagSheetMove;
        public short SequenceOrder;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 6)] public byte[] ToolReverse;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Tool
    {
        public uint size;
        public int NumProfilePoint;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 2)] public double[] Profile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] TipPoint;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] PrmyAttachPoint;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] SlaveAttachPoint;
        public double ToolHeight;
        public double ToolRealHeight;
        public double ToolWidth;
        public double Edge2ForceLine;
        public double VWidth;
        public double Angle;
        public double Radius;
        public double XAttachOffset;
        public double StepHeight;
        public double MaxThickness;
        public double MinThickness;
        public double FollowAngle;
        public double BackAngle;
        public double FrontOffset;
        public double BgEdgeMoveIn;
        public double MidPointOffset;
        public double SecondFollowAngle;
        public double TipRadius;
        public double TipOffset;
        public double VOffset;
        public double TipHeightOffset;
        public double TipAngle;
        public double VAngle;
        public IntPtr ToolName;
        public IntPtr ToolType;
        public IntPtr Category;
        public IntPtr reserved;
        public int SmallorLarger;
        public int Flag4Die;
        public int FollowType;
        public int Sectional;
        public float PunchResistance;
        public float DieResistance;
        public byte Reverse;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 7)] public byte[] padding;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Setup
    {
        public uint size;
        public int ControlType;
        public IntPtr SetupName;
        public IntPtr MachineModel;
        public IntPtr UserMachineName;
        public IntPtr reserved;
        public int SetupIndex;
        public float BendingCoefficient;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Machine
    {
        public uint size;
        public int CylinderNumber;
        public double Tonnage;
        public double MinTonnage;
        public double FrameTightness;
        public double OriginPressure;
        public double MaxPressure;
        public double MaxBendingLength;
        public double MaxStrokeHeight;
        public double OpenHeight;
        public double SignificantHeight;
        public double LowerBeamHeight;
        public double MainBeamSpan;
        public double SignifcantSpan;
        public double MainBodyDepth;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32 * 64 * 3)] public double[] UpBeamProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32 * 64 * 3)] public double[] LowBeamProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] UpBeamAttach;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] LowBeamAttach;
        public double ClampLength;
        public double ClampPitch;
        public double DefaultPHLLength;
        public double DefaultPHLPitch;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 2)] public double[] PHLProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] PHLTopAttach;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2 * 2)] public double[] PHLPunchAttach;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2 * 2)] public double[] PHLClampAttach;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 2)] public double[] ClampProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 2)] public double[] ClampAttach;
        public IntPtr UserMachineName;
        public IntPtr MachineName;
        public IntPtr CtrlSystem;
        public IntPtr FingerType;
        public IntPtr ProtocolBoard;
        public IntPtr reserved;
        public int BlockInUpBeam;
        public int BlockInLowBeam;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32 * 3)] public float[] ExtrusionVectorBlockOfUpBeam;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32 * 3)] public float[] ExtrusionVectorBlockOfLowerBeam;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32)] public int[] NumUpBeamPoint;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32)] public int[] NumLowerBeamPoint;
        public int NumPHLPoint;
        public int NumClampPoint;
        public byte LengthUnit;
        public byte clampAtCerter;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 6)] public byte[] padding;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct BackGauge
    {
        public uint size;
        public int Num;
        public double FingerWidth;
        public double FingerThickness;
        public double FingerVLower;
        public double FingerVUpper;
        public double FingerContactMin;
        public double YRangeMin;
        public double YRangeMax;
        public double ZRangeMin;
        public double ZRangeMax;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 3)] public double[] BodyProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 3)] public double[] BodyDir;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 3)] public double[] FingerProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 3)] public double[] FingerDir;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64 * 3)] public double[] MotorProfile;
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 3)] public double[] MotorDir;
        public IntPtr ControlSystem;
        public IntPtr FingerType;
        public int NumberOfAxis;
        public int AdjustmentMethod;
        public int LengthUnit;
        public int FingerAdjustLocation;
        public int FingerAdjustHeight;
        public int FingerHLeft;
        public int FingerHRight;
        public int NumBodyPoint;
        public int NumFingerPoint;
        public int NumMotorPoint;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Run
    {
        public uint size;
        public int firstStep;
        public int lastStep;
        public int setupIndex;
        public int setup;
        public int reserved;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Outcome
    {
        public uint size;
        public int kind;
        public int run;
        public int value;
        public int controlId;
        public int setupIndex;
        public int firstStep;
        public int lastStep;
        public int step;
        public int messageId;
        public int steps;
        public int records;
        public int systemError;
        public int leftToHost;
        public IntPtr text;
        public IntPtr operatorInterface;
        public IntPtr path;
        public IntPtr programName;
        public IntPtr partReference;
        public IntPtr call;
        public IntPtr reason;
        public IntPtr reserved;
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OutcomeCallback(IntPtr result, int index, IntPtr context);

    [StructLayout(LayoutKind.Sequential)]
    public struct GenerateOptions
    {
        public uint size;
        public uint flags;
        public OutcomeCallback onOutcome;
        public IntPtr context;
    }

    // ---- The functions. Texts going in are NUL-terminated UTF-8 bytes (Native.Text), texts coming out
    // UTF-8 pointers (Native.Utf8); handles are IntPtr. ----

    public static class Native
    {
        const string Library = "ppdriver";
        const CallingConvention Call = CallingConvention.Cdecl;

        public const int OK = 0, ErrorArgument = 1, ErrorText = 2, ErrorJob = 3, ErrorUnavailable = 4,
                         ErrorGeneration = 5, ErrorMemory = 6, ErrorInternal = 7;
        public const int RecordStep = 1, RecordTool = 2, RecordSetup = 3, RecordMachine = 4,
                         RecordBackGauge = 5;
        public const int OutcomeMessage = 1, OutcomeDialogClosed = 2, OutcomeProgram = 3, OutcomeRun = 4,
                         OutcomeStepWarning = 5, OutcomeStepWithoutBendData = 6, OutcomeFailure = 7;
        public const int RunConfirmed = 1, RunCancelled = 2, RunRefused = 3;
        public const uint GenerateMessagesToHost = 1;

        [DllImport(Library, CallingConvention = Call)] public static extern IntPtr PPDriverErrorMessage();

        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobCreate(out IntPtr job);
        [DllImport(Library, CallingConvention = Call)] public static extern void PPDriverJobDestroy(IntPtr job);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobLoadFile(byte[] path, out IntPtr job);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobSetUnit(IntPtr job, int unit);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobSetMaterialByCode(IntPtr job, float thickness, float tensile, int code);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobSetMaterialByName(IntPtr job, float thickness, float tensile, byte[] name);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobSetPaths(IntPtr job, byte[] partFile, byte[] tableFolder,
                                                     byte[] toolNameFile);

        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverStepDefaults(ref Step step);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverToolDefaults(ref Tool tool);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverSetupDefaults(ref Setup setup);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverMachineDefaults(ref Machine machine);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverBackGaugeDefaults(ref BackGauge gauge);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobAddStep(IntPtr job, ref Step step);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobAddTool(IntPtr job, ref Tool tool);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobAddSetup(IntPtr job, ref Setup setup);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobAddMachine(IntPtr job, ref Machine machine);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobAddBackGauge(IntPtr job, ref BackGauge gauge);

        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobGetUnit(IntPtr job, out int unit);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetMaterial(IntPtr job, out float thickness, out float tensile,
                                                        out int code, out IntPtr name);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetPaths(IntPtr job, out IntPtr partFile, out IntPtr tableFolder,
                                                     out IntPtr toolNameFile);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobCount(IntPtr job, int record, out int count);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetStep(IntPtr job, int index, ref Step step);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetTool(IntPtr job, int index, ref Tool tool);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetSetup(IntPtr job, int index, ref Setup setup);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetMachine(IntPtr job, int index, ref Machine machine);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetBackGauge(IntPtr job, int index, ref BackGauge gauge);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverJobRunCount(IntPtr job, out int count);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGetRun(IntPtr job, int index, ref Run run);

        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverChooseOperatorInterface(byte[] choice);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverOperatorInterfaceName(out IntPtr name);
        [DllImport(Library, CallingConvention = Call)] public static extern int PPDriverCreateSerialCounterKey();

        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverJobGenerate(IntPtr job, ref GenerateOptions options, out IntPtr result);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverResultCount(IntPtr result, out int count);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverResultGet(IntPtr result, int index, ref Outcome outcome);
        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverResultPartFile(IntPtr result, out IntPtr path);
        [DllImport(Library, CallingConvention = Call)] public static extern void PPDriverResultDestroy(IntPtr result);

        [DllImport(Library, CallingConvention = Call)]
        public static extern int PPDriverStructSize(byte[] name, out uint size);

        // The structs with the names the library knows them by.
        public static readonly KeyValuePair<string, Type>[] Structs = {
            new KeyValuePair<string, Type>("PPDriverStep", typeof(Step)),
            new KeyValuePair<string, Type>("PPDriverTool", typeof(Tool)),
            new KeyValuePair<string, Type>("PPDriverSetup", typeof(Setup)),
            new KeyValuePair<string, Type>("PPDriverMachine", typeof(Machine)),
            new KeyValuePair<string, Type>("PPDriverBackGauge", typeof(BackGauge)),
            new KeyValuePair<string, Type>("PPDriverRun", typeof(Run)),
            new KeyValuePair<string, Type>("PPDriverOutcome", typeof(Outcome)),
            new KeyValuePair<string, Type>("PPDriverGenerateOptions", typeof(GenerateOptions)),
        };

        // A text for the library: UTF-8 with its NUL; null stays null (the empty text).
        public static byte[] Text(string text)
        {
            if (text == null) return null;
            byte[] bytes = Encoding.UTF8.GetBytes(text);
            Array.Resize(ref bytes, bytes.Length + 1);
            return bytes;
        }

        // A text of the library (UTF-8, or the file system's bytes for a path); "" for NULL.
        public static string Utf8(IntPtr text)
        {
            if (text == IntPtr.Zero) return "";
            int length = 0;
            while (Marshal.ReadByte(text, length) != 0) ++length;
            byte[] bytes = new byte[length];
            Marshal.Copy(text, bytes, 0, length);
            return Encoding.UTF8.GetString(bytes);
        }

        public static string LastError() { return Utf8(PPDriverErrorMessage()); }

        // Null when every struct of this file fits the library's, else what does not: a struct larger than
        // the library's means a library older than these declarations, whose functions would read and
        // write past the end of its struct.
        public static string CheckSizes()
        {
            foreach (KeyValuePair<string, Type> s in Structs)
            {
                uint library;
                if (PPDriverStructSize(Text(s.Key), out library) != OK)
                    return s.Key + ": " + LastError();
                if (Marshal.SizeOf(s.Value) > library)
                    return s.Key + " is " + Marshal.SizeOf(s.Value) + " bytes here but " + library +
                           " in the library: the library is older than this host";
            }
            return null;
        }
    }

    public static class Host
    {
        static int Usage()
        {
            Console.Error.WriteLine("usage: csharp_host JOB.json [--ui CHOICE] [--output-folder DIR]");
            return 2;
        }

        static int Fail(string what)
        {
            Console.Error.WriteLine("csharp_host: " + what);
            return 2;
        }

        // Every struct's size and every field's offset as declared here, for the layout test.
        static int PrintLayout()
        {
            foreach (KeyValuePair<string, Type> s in Native.Structs)
            {
                Console.WriteLine(s.Key + " sizeof " + Marshal.SizeOf(s.Value));
                foreach (System.Reflection.FieldInfo field in s.Value.GetFields())
                    Console.WriteLine(s.Key + " " + field.Name + " " + Marshal.OffsetOf(s.Value, field.Name));
            }
            return 0;
        }

        // Replaces the folder of the job's part file path with `folder`.
        static bool MoveToFolder(IntPtr job, string folder)
        {
            IntPtr partFile, tableFolder, toolNameFile;
            if (Native.PPDriverJobGetPaths(job, out partFile, out tableFolder, out toolNameFile) != Native.OK)
                return false;
            // The texts read back stay valid only until the next call with the job: copied first.
            string part = Native.Utf8(partFile), tables = Native.Utf8(tableFolder), names = Native.Utf8(toolNameFile);
            string moved = Path.Combine(folder, Path.GetFileName(part));
            return Native.PPDriverJobSetPaths(job, Native.Text(moved), Native.Text(tables), Native.Text(names)) ==
                   Native.OK;
        }

        public static int Main(string[] args)
        {
            string jobFile = null, ui = null, outputFolder = null;
            if (args.Length == 1 && args[0] == "--layout") return PrintLayout();
            for (int i = 0; i < args.Length; ++i)
            {
                if (args[i] == "--ui" && i + 1 < args.Length) ui = args[++i];
                else if (args[i] == "--output-folder" && i + 1 < args.Length) outputFolder = args[++i];
                else if (jobFile == null && !args[i].StartsWith("-")) jobFile = args[i];
                else return Usage();
            }
            if (jobFile == null) return Usage();

            string sizes;
            try
            {
                sizes = Native.CheckSizes();
            }
            catch (DllNotFoundException e)
            {
                return Fail("the library ppdriver cannot be loaded: " + e.Message);
            }
            catch (EntryPointNotFoundException e)
            {
                return Fail("the library ppdriver is older than this host: " + e.Message);
            }
            if (sizes != null) return Fail(sizes);

            IntPtr job;
            if (Native.PPDriverJobLoadFile(Native.Text(jobFile), out job) != Native.OK) return Fail(Native.LastError());
            try
            {
                if (outputFolder != null && !MoveToFolder(job, outputFolder))
                    return Fail("--output-folder " + outputFolder + ": " + Native.LastError());
                if (Native.PPDriverChooseOperatorInterface(Native.Text(ui)) != Native.OK) return Fail(Native.LastError());
                // The host product's installer creates the counter's key; without it every program name ends in 00.
                if (Native.PPDriverCreateSerialCounterKey() != Native.OK)
                    Console.Error.WriteLine("csharp_host: warning: " + Native.LastError());
                return Generate(job);
            }
            finally
            {
                Native.PPDriverJobDestroy(job);
            }
        }

        // Generates the job and prints a line per program written, per run that wrote none, per step
        // without bend data and per failure, then the part file path handed back.
        static int Generate(IntPtr job)
        {
            GenerateOptions options = new GenerateOptions();
            options.size = (uint)Marshal.SizeOf(typeof(GenerateOptions));
            IntPtr result;
            int status = Native.PPDriverJobGenerate(job, ref options, out result);
            if (status != Native.OK && status != Native.ErrorGeneration)
            {
                Console.Error.WriteLine("csharp_host: " + Native.LastError());
                return status == Native.ErrorJob ? 2 : 1;
            }
            if (status == Native.ErrorGeneration) Console.Error.WriteLine("csharp_host: " + Native.LastError());
            int runsWithoutProgram = 0;
            try
            {
                int count;
                Native.PPDriverResultCount(result, out count);
                for (int i = 0; i < count; ++i)
                {
                    Outcome o = new Outcome();
                    o.size = (uint)Marshal.SizeOf(typeof(Outcome));
                    if (Native.PPDriverResultGet(result, i, ref o) != Native.OK) continue;
                    switch (o.kind)
                    {
                        case Native.OutcomeProgram:
                            Console.WriteLine("run " + (o.run + 1) + ": wrote " + Native.Utf8(o.path) + " (" + o.steps +
                                              " steps)");
                            break;
                        case Native.OutcomeRun:
                            if (o.value == Native.RunConfirmed) break;
                            ++runsWithoutProgram;
                            string text = Native.Utf8(o.text);
                            Console.WriteLine("run " + (o.run + 1) + ": " +
                                              (o.value == Native.RunCancelled ? "cancelled" : "refused") +
                                              (text.Length > 0 ? ": " + text : ""));
                            break;
                        case Native.OutcomeStepWithoutBendData:
                            Console.WriteLine("run " + (o.run + 1) + ": step " + o.step + " has no ram depth or force: " +
                                              Native.Utf8(o.text));
                            break;
                        case Native.OutcomeFailure:
                            Console.WriteLine("failure " + o.messageId + ": " + Native.Utf8(o.text));
                            break;
                    }
                }
                IntPtr partFile;
                Native.PPDriverResultPartFile(result, out partFile);
                Console.WriteLine("part file: " + Native.Utf8(partFile));
            }
            finally
            {
                Native.PPDriverResultDestroy(result);
            }
            return status == Native.OK && runsWithoutProgram == 0 ? 0 : 1;
        }
    }
}
