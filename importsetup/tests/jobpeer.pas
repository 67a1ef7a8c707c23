{ Reads the "JOBS" stream of an import job file with the Free Pascal runtime, an independent
  implementation of the component-stream encoding, through classes declared as the jobs' own,
  and prints what it read:
    jobpeer <stream>
  "Jobs=<count written>", then per job the published properties of the job and of its
  elements, prefixed "Job<n> ", "Job<n>.Document " ..., and the defined data as
  "Job<n>.<element>.Data=" lines (value,use pairs and "code:value,use" reference codes). }
program jobpeer;
{$mode objfpc}{$H+}
uses Classes, SysUtils, streampeer;

type
  TJobType = (jtFixed, jtDelimited, jtDataBlock);
  TDataFieldType = (dtChar, dtFloat, dtNumber, dtBool, dtLongInt, dtDate, dtTime, dtTimestamp);

  TElementDt = class(TComponent)
  private
    FUseRefCode, FUseIfBlank, FElType: Boolean;
    FData: TStringList;
  protected
    procedure ReadData(Reader: TReader); virtual;
    procedure WriteData(Writer: TWriter);
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property UseRefCode: Boolean read FUseRefCode write FUseRefCode;
    property UseIfBlank: Boolean read FUseIfBlank write FUseIfBlank;
    property ElType: Boolean read FElType write FElType;
  end;

  TDocumentDt = class(TElementDt)
  protected
    procedure ReadData(Reader: TReader); override;
  end;
  TPrinterDt = class(TElementDt);

  TQuantityDt = class(TComponent)
  private
    FQtType: Boolean;
    FData: TStringList;
    procedure ReadData(Reader: TReader);
    procedure WriteData(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property QtType: Boolean read FQtType write FQtType;
  end;

  TTextFileDataField = class(TComponent)
  private
    FFieldName, FVarLink: string;
    FDtType: TDataFieldType;
    FLenght, FDec, FStart: Integer;
    FUse: Boolean;
  published
    property Name: string read FFieldName write FFieldName;
    property VarLink: string read FVarLink write FVarLink;
    property DtType: TDataFieldType read FDtType write FDtType;
    property Lenght: Integer read FLenght write FLenght;
    property Dec: Integer read FDec write FDec;
    property Start: Integer read FStart write FStart;
    property Use: Boolean read FUse write FUse;
  end;

  TVariableFieldDt = class(TComponent)
  private
    FFields: TList;
    procedure ReadData(Reader: TReader);
    procedure WriteData(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  end;

  TTextFileJobs = class(TComponent)
  private
    FJobName, FDirectory, FTextFileName, FDelimiter, FSeparator, FDataLineEnding: string;
    FTriggerDirectory, FTriggerFile, FNewFileName, FLastWriteTime: string;
    FActivate, FCharacterSet, FDeleteFile, FRenameFile, FFormatFile: Boolean;
    FJobType: TJobType;
    FFrequence: Integer;
    FDescription: TStringList;
    FDocument: TDocumentDt;
    FPrinter: TPrinterDt;
    FQuantity: TQuantityDt;
    FVariableFields: TVariableFieldDt;
    procedure ReadData(Reader: TReader);
    procedure WriteData(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Name: string read FJobName write FJobName;
    property Activate: Boolean read FActivate write FActivate;
    property Directory: string read FDirectory write FDirectory;
    property TextFileName: string read FTextFileName write FTextFileName;
    property JobType: TJobType read FJobType write FJobType;
    property CharacterSet: Boolean read FCharacterSet write FCharacterSet;
    property Delimiter: string read FDelimiter write FDelimiter;
    property Separator: string read FSeparator write FSeparator;
    property DataLineEnding: string read FDataLineEnding write FDataLineEnding;
    property TriggerDirectory: string read FTriggerDirectory write FTriggerDirectory;
    property TriggerFile: string read FTriggerFile write FTriggerFile;
    property Frequence: Integer read FFrequence write FFrequence;
    property DeleteFile: Boolean read FDeleteFile write FDeleteFile;
    property RenameFile: Boolean read FRenameFile write FRenameFile;
    property NewFileName: string read FNewFileName write FNewFileName;
    property LastWriteTime: string read FLastWriteTime write FLastWriteTime;
    property FormatFile: Boolean read FFormatFile write FFormatFile;
  end;

function ReadInfo(Reader: TReader): string;
begin
  Result := Escape(Reader.ReadString);
  Result := Result + ',' + BoolToStr(Reader.ReadBoolean, 'True', 'False');
end;

constructor TElementDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FData := TStringList.Create;
end;

destructor TElementDt.Destroy;
begin
  FData.Free;
  inherited Destroy;
end;

procedure TElementDt.ReadData(Reader: TReader);
var
  Code: string;
begin
  FData.Add(ReadInfo(Reader));
  FData.Add(ReadInfo(Reader));
  Reader.ReadListBegin;
  while not Reader.EndOfList do
  begin
    Code := Escape(Reader.ReadString);
    FData.Add(Code + ':' + ReadInfo(Reader));
  end;
  Reader.ReadListEnd;
end;

procedure TElementDt.WriteData(Writer: TWriter);
begin
end;

procedure TElementDt.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('ElementData', @ReadData, @WriteData, True);
end;

procedure TDocumentDt.ReadData(Reader: TReader);
begin
  inherited ReadData(Reader);
  FData.Add(ReadInfo(Reader));
end;

constructor TQuantityDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FData := TStringList.Create;
end;

destructor TQuantityDt.Destroy;
begin
  FData.Free;
  inherited Destroy;
end;

procedure TQuantityDt.ReadData(Reader: TReader);
begin
  FData.Add(ReadInfo(Reader));
  FData.Add(ReadInfo(Reader));
end;

procedure TQuantityDt.WriteData(Writer: TWriter);
begin
end;

procedure TQuantityDt.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('QuantityData', @ReadData, @WriteData, True);
end;

constructor TVariableFieldDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FFields := TList.Create;
end;

destructor TVariableFieldDt.Destroy;
var
  I: Integer;
begin
  for I := 0 to FFields.Count - 1 do
    TObject(FFields[I]).Free;
  FFields.Free;
  inherited Destroy;
end;

procedure TVariableFieldDt.ReadData(Reader: TReader);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    FFields.Add(Reader.ReadComponent(nil));
  Reader.ReadListEnd;
end;

procedure TVariableFieldDt.WriteData(Writer: TWriter);
begin
end;

procedure TVariableFieldDt.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('VariableFieldData', @ReadData, @WriteData, True);
end;

constructor TTextFileJobs.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FDescription := TStringList.Create;
end;

destructor TTextFileJobs.Destroy;
begin
  FDescription.Free;
  FDocument.Free;
  FPrinter.Free;
  FQuantity.Free;
  FVariableFields.Free;
  inherited Destroy;
end;

procedure TTextFileJobs.ReadData(Reader: TReader);
begin
  ReadStrings(Reader, FDescription);
  FDocument := TDocumentDt(Reader.ReadComponent(nil));
  FPrinter := TPrinterDt(Reader.ReadComponent(nil));
  FQuantity := TQuantityDt(Reader.ReadComponent(nil));
  FVariableFields := TVariableFieldDt(Reader.ReadComponent(nil));
end;

procedure TTextFileJobs.WriteData(Writer: TWriter);
begin
end;

procedure TTextFileJobs.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('TextFileJobsDt', @ReadData, @WriteData, True);
end;

var
  Source: TFileStream;
  Reader: TReader;
  Job: TTextFileJobs;
  Prefix: string;
  N, I: Integer;
begin
  if ParamCount <> 1 then
    Halt(2);
  RegisterClasses([TTextFileJobs, TDocumentDt, TPrinterDt, TQuantityDt, TTextFileDataField,
    TVariableFieldDt]);
  EscapedChars := EscapedChars + [',', ':'];
  Source := TFileStream.Create(ParamStr(1), fmOpenRead);
  Reader := TReader.Create(Source, 4096);
  WriteLn('Jobs=', Reader.ReadInteger);
  Reader.ReadListBegin;
  N := 0;
  while not Reader.EndOfList do
  begin
    Job := TTextFileJobs(Reader.ReadRootComponent(nil));
    Prefix := 'Job' + IntToStr(N);
    DumpProperties(Prefix + ' ', Job);
    WriteLn(Prefix, '.Description=', JoinLines(Job.FDescription));
    DumpProperties(Prefix + '.Document ', Job.FDocument);
    WriteLn(Prefix, '.Document.Data=', JoinLines(Job.FDocument.FData));
    DumpProperties(Prefix + '.Printer ', Job.FPrinter);
    WriteLn(Prefix, '.Printer.Data=', JoinLines(Job.FPrinter.FData));
    DumpProperties(Prefix + '.Quantity ', Job.FQuantity);
    WriteLn(Prefix, '.Quantity.Data=', JoinLines(Job.FQuantity.FData));
    for I := 0 to Job.FVariableFields.FFields.Count - 1 do
      DumpProperties(Prefix + '.Field' + IntToStr(I) + ' ',
        TPersistent(Job.FVariableFields.FFields[I]));
    Job.Free;
    Inc(N);
  end;
  Reader.ReadListEnd;
  Reader.Free;
  Source.Free;
end.
