{ Reads the "DATAS" stream of a batch file with the Free Pascal runtime, an independent
  implementation of the component-stream encoding, through classes declared as the batch's own
  and read by TReader, and prints what it read:
    bthpeer <stream>
  One line per value: the place of the object ("Batch", "Batch.PrinterSetup", "Batch.Type",
  "Batch.Type.SeriesTable", "Batch.Type.Link", "Batch.Type.ExtractSetup"), its class, the
  property, "=" and the value; then "Batch.Catalogue=" and "Batch.Job=" lines. Text bytes
  outside 32..126, "#", "|", ";" and "," are written "#" and their code; list items are joined
  with "|". }
program bthpeer;
{$mode objfpc}{$H+}
uses Classes, SysUtils, streampeer;

type
  TBatchType = (btyDoc, btyBd);
  TExtractMode = (extAll, extFilter, extRequest);

  TBatchTabDt = class(TComponent)
  private
    FTableName: string;
    FColumns: TStringList;
    procedure SetColumns(AValue: TStringList);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property TableName: string read FTableName write FTableName;
    property Columns: TStringList read FColumns write SetColumns;
  end;
  TBatchTabDocDt = class(TBatchTabDt);
  TBatchTabBDDt = class(TBatchTabDt);

  TBatchLinkDt = class(TComponent)
  private
    FBDLinkName: string;
    FDocNameInTb, FQteInTb: Boolean;
  published
    property BDLinkName: string read FBDLinkName write FBDLinkName;
    property DocNameInTb: Boolean read FDocNameInTb write FDocNameInTb;
    property QteInTb: Boolean read FQteInTb write FQteInTb;
  end;

  TBatchBDConfigDt = class(TComponent);
  TBatchAllConfigDt = class(TBatchBDConfigDt);

  TBatchFilConfigDt = class(TBatchBDConfigDt)
  private
    FFilter: string;
    FCriters: TStringList;
    procedure SetCriters(AValue: TStringList);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Filter: string read FFilter write FFilter;
    property Criters: TStringList read FCriters write SetCriters;
  end;

  TBatchRQConfigDt = class(TBatchBDConfigDt)
  private
    FQuery: string;
    FQueryParam: TStringList;
    procedure SetQueryParam(AValue: TStringList);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Query: string read FQuery write FQuery;
    property QueryParam: TStringList read FQueryParam write SetQueryParam;
  end;

  TBatchPrnDt = class(TComponent)
  private
    FDocPrinter, FDocExitMode, FDecExitMode: Boolean;
    FPrinterName: string;
    FSerieCount: Integer;
  published
    property DocPrinter: Boolean read FDocPrinter write FDocPrinter;
    property PrinterName: string read FPrinterName write FPrinterName;
    property SerieCount: Integer read FSerieCount write FSerieCount;
    property DocExitMode: Boolean read FDocExitMode write FDocExitMode;
    property DecExitMode: Boolean read FDecExitMode write FDecExitMode;
  end;

  TBatchTypeDt = class(TComponent)
  private
    FSeriesTable: TBatchTabDt;
  protected
    procedure ReadTypeData(Reader: TReader); virtual;
    procedure WriteTypeData(Writer: TWriter); virtual;
    procedure DefineProperties(Filer: TFiler); override;
  end;

  TBatchDocDt = class(TBatchTypeDt)
  private
    FDocName: string;
  published
    property DocName: string read FDocName write FDocName;
  end;

  TBatchBDDt = class(TBatchTypeDt)
  private
    FDBName, FValueMode, FParamsName: string;
    FExtractMode: TExtractMode;
    FLink: TBatchLinkDt;
    FExtractSetup: TBatchBDConfigDt;
    FHasCatalogue: Boolean;
    FCatalogue: TStringList;
  protected
    procedure ReadTypeData(Reader: TReader); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property DBName: string read FDBName write FDBName;
    property ExtractMode: TExtractMode read FExtractMode write FExtractMode;
    property ValueMode: string read FValueMode write FValueMode;
    property ParamsName: string read FParamsName write FParamsName;
  end;

  TBatchDt = class(TComponent)
  private
    FComment: TStringList;
    FBatchType: TBatchType;
    FLastPrint: TDateTime;
    FGroupDoc: Boolean;
    FPrinterSetup: TBatchPrnDt;
    FTypeObject: TBatchTypeDt;
    FJobs: TStringList;
    procedure SetComment(AValue: TStringList);
    procedure ReadBatchData(Reader: TReader);
    procedure WriteBatchData(Writer: TWriter);
    procedure ReadJobs(Reader: TReader);
    procedure WriteJobs(Writer: TWriter);
    procedure ReadLastPrint(Reader: TReader);
    procedure WriteLastPrint(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Comment: TStringList read FComment write SetComment;
    property BatchType: TBatchType read FBatchType write FBatchType default btyDoc;
    property GroupDoc: Boolean read FGroupDoc write FGroupDoc;
  end;

constructor TBatchTabDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FColumns := TStringList.Create;
end;

destructor TBatchTabDt.Destroy;
begin
  FColumns.Free;
  inherited Destroy;
end;

procedure TBatchTabDt.SetColumns(AValue: TStringList);
begin
  FColumns.Assign(AValue);
end;

constructor TBatchFilConfigDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FCriters := TStringList.Create;
end;

destructor TBatchFilConfigDt.Destroy;
begin
  FCriters.Free;
  inherited Destroy;
end;

procedure TBatchFilConfigDt.SetCriters(AValue: TStringList);
begin
  FCriters.Assign(AValue);
end;

constructor TBatchRQConfigDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FQueryParam := TStringList.Create;
end;

destructor TBatchRQConfigDt.Destroy;
begin
  FQueryParam.Free;
  inherited Destroy;
end;

procedure TBatchRQConfigDt.SetQueryParam(AValue: TStringList);
begin
  FQueryParam.Assign(AValue);
end;

procedure TBatchTypeDt.ReadTypeData(Reader: TReader);
begin
  if Reader.ReadBoolean then
    FSeriesTable := TBatchTabDt(Reader.ReadComponent(nil));
end;

procedure TBatchTypeDt.WriteTypeData(Writer: TWriter);
begin
end;

procedure TBatchTypeDt.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('BatchTypeProp', @ReadTypeData, @WriteTypeData, True);
end;

constructor TBatchBDDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FCatalogue := TStringList.Create;
end;

destructor TBatchBDDt.Destroy;
begin
  FCatalogue.Free;
  inherited Destroy;
end;

function ReadList(Reader: TReader): string;
var
  Items: TStringList;
begin
  Items := TStringList.Create;
  ReadStrings(Reader, Items);
  Result := JoinLines(Items, ',');
  Items.Free;
end;

procedure TBatchBDDt.ReadTypeData(Reader: TReader);
var
  Line: string;
begin
  inherited ReadTypeData(Reader);
  if Reader.ReadBoolean then
    FLink := TBatchLinkDt(Reader.ReadComponent(nil));
  if Reader.ReadBoolean then
    FExtractSetup := TBatchBDConfigDt(Reader.ReadComponent(nil));
  FHasCatalogue := Reader.ReadBoolean;
  if not FHasCatalogue then
    Exit;
  Reader.ReadListBegin;
  while not Reader.EndOfList do
  begin
    Line := Escape(Reader.ReadString);
    Line := Line + ';' + IntToStr(Reader.ReadInteger);
    Line := Line + ';' + ReadList(Reader);
    Line := Line + ';' + ReadList(Reader);
    Line := Line + ';' + ReadList(Reader);
    FCatalogue.Add(Line);
  end;
  Reader.ReadListEnd;
end;

constructor TBatchDt.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FComment := TStringList.Create;
  FJobs := TStringList.Create;
  FGroupDoc := True;
end;

destructor TBatchDt.Destroy;
begin
  FComment.Free;
  FJobs.Free;
  inherited Destroy;
end;

procedure TBatchDt.SetComment(AValue: TStringList);
begin
  FComment.Assign(AValue);
end;

procedure TBatchDt.ReadBatchData(Reader: TReader);
begin
  if Reader.ReadBoolean then
    FPrinterSetup := TBatchPrnDt(Reader.ReadComponent(nil));
  if Reader.ReadBoolean then
    FTypeObject := TBatchTypeDt(Reader.ReadComponent(nil));
end;

procedure TBatchDt.WriteBatchData(Writer: TWriter);
begin
end;

procedure TBatchDt.ReadJobs(Reader: TReader);
var
  Jobs, Lines, I, J: Integer;
  Line, Part: string;
begin
  Jobs := Reader.ReadInteger;
  for I := 1 to Jobs do
  begin
    Line := Escape(Reader.ReadString);
    Line := Line + ';' + Escape(Reader.ReadString);
    Line := Line + ';' + Escape(Reader.ReadString);
    Lines := Reader.ReadInteger;
    Part := '';
    for J := 1 to Lines do
    begin
      if J > 1 then
        Part := Part + ',';
      Part := Part + Escape(Reader.ReadString);
    end;
    Line := Line + ';' + Part;
    Lines := Reader.ReadInteger;
    Part := '';
    for J := 1 to Lines do
    begin
      if J > 1 then
        Part := Part + ',';
      Part := Part + Escape(Reader.ReadString);
      Part := Part + '>' + Escape(Reader.ReadString);
    end;
    FJobs.Add(Line + ';' + Part);
  end;
end;

procedure TBatchDt.WriteJobs(Writer: TWriter);
begin
end;

// TReader of this Free Pascal reads a published float only as vaExtended; the date comes as
// vaDate, which ReadDate takes.
procedure TBatchDt.ReadLastPrint(Reader: TReader);
begin
  FLastPrint := Reader.ReadDate;
end;

procedure TBatchDt.WriteLastPrint(Writer: TWriter);
begin
end;

procedure TBatchDt.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('LastPrint', @ReadLastPrint, @WriteLastPrint, True);
  Filer.DefineProperty('BatchDtProp', @ReadBatchData, @WriteBatchData, True);
  Filer.DefineProperty('BatchNewDtProp', @ReadJobs, @WriteJobs, True);
end;

procedure Dump(const Place: string; Obj: TPersistent);
begin
  DumpProperties(Place + ' ', Obj);
end;

var
  Source: TFileStream;
  Batch: TBatchDt;
  Kind: TBatchTypeDt;
  I: Integer;
begin
  if ParamCount <> 1 then
    Halt(2);
  RegisterClasses([TBatchDt, TBatchPrnDt, TBatchDocDt, TBatchBDDt, TBatchTabDt, TBatchTabDocDt,
    TBatchTabBDDt, TBatchLinkDt, TBatchAllConfigDt, TBatchFilConfigDt, TBatchRQConfigDt]);
  DefaultFormatSettings.DecimalSeparator := '.';
  EscapedChars := EscapedChars + [';', ','];
  Source := TFileStream.Create(ParamStr(1), fmOpenRead);
  try
    Batch := TBatchDt(Source.ReadComponent(nil));
  finally
    Source.Free;
  end;
  Dump('Batch', Batch);
  WriteLn('Batch TBatchDt.LastPrint=', FloatToStr(Batch.FLastPrint));
  if Batch.FPrinterSetup <> nil then
    Dump('Batch.PrinterSetup', Batch.FPrinterSetup);
  Kind := Batch.FTypeObject;
  if Kind <> nil then
  begin
    Dump('Batch.Type', Kind);
    if Kind.FSeriesTable <> nil then
      Dump('Batch.Type.SeriesTable', Kind.FSeriesTable);
    if Kind is TBatchBDDt then
    begin
      if TBatchBDDt(Kind).FLink <> nil then
        Dump('Batch.Type.Link', TBatchBDDt(Kind).FLink);
      if TBatchBDDt(Kind).FExtractSetup <> nil then
        Dump('Batch.Type.ExtractSetup', TBatchBDDt(Kind).FExtractSetup);
      if TBatchBDDt(Kind).FHasCatalogue then
        WriteLn('Batch.Catalogues=', TBatchBDDt(Kind).FCatalogue.Count);
      for I := 0 to TBatchBDDt(Kind).FCatalogue.Count - 1 do
        WriteLn('Batch.Catalogue=', TBatchBDDt(Kind).FCatalogue[I]);
    end;
  end;
  for I := 0 to Batch.FJobs.Count - 1 do
    WriteLn('Batch.Job=', Batch.FJobs[I]);
  Batch.Free;
end.
